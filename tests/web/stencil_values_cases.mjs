// Stencil values beyond 0 and 1 in the page: the stencil view's colours and
// labels, and a reference of 0 that turns the picture inside out, from the
// teacher's links of the docs, against the native program's frames.

import assert from 'node:assert/strict';

const caption = (page) => page.$eval('#caption', (e) => e.textContent);

export const cases = [
  {
    name: 'stencil values: GL_INCR drawn twice and two clicks show 0 to 3 in their colours, labelled, as natively',
    address: '?explore&view=stencil&maskop=incr&maskpasses=2',
    // A wide window: the controls beside a 500 x 500 picture.
    viewport: { width: 820, height: 500 },
    defaults: { size: [500, 500] },
    rows: [
      {
        // The centres of the cell at (4, 4), which becomes 3, and of the
        // square at (5, 5) between the cells, which becomes 1.
        async do({ page }) {
          await page.mouse.click(225, 275);
          await page.mouse.click(275, 225);
        },
        picture: {
          like: 'flat', keys: '?view=stencil&maskop=incr&maskpasses=2', pointer: '225,275;275,225',
          what: 'values 0 to 3',
        },
        then: async ({ page }) => assert.match(await caption(page),
          /^The stencil buffer, 1 white and 0 black\. The other values: 2 grey, 3 blue\. /),
      },
    ],
  },
  {
    name: 'stencil values: a reference of 0 for both passes draws the cubes in the cells and the diamond between them, as natively',
    address: '?explore&cuberef=0&squareref=0&diamond=5,3',
    viewport: { width: 820, height: 500 },
    defaults: { size: [500, 500] },
    rows: [{
      picture: { like: 'alike', keys: '?cuberef=0&squareref=0&diamond=5,3', what: 'references 0' },
      then: async ({ page }) => assert.match(await caption(page),
        /The cube pass draws in the cells only \(GL_NOTEQUAL\)\. .*The square pass draws outside the cells only \(GL_EQUAL\)\./),
    }],
  },
];
