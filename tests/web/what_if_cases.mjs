// What if: the passes' comparisons and the stencil cleared every frame, by
// their buttons and from an address, against the native pictures and words.

import assert from 'node:assert/strict';

import { click } from './page_session.mjs';

const labels = (page) => page.$$eval('#keys button', (list) => list.map((b) => b.textContent));
const clearingPressed = (page) =>
  page.$eval('#keys button[data-key="e"]', (b) => b.getAttribute('aria-pressed'));

export const cases = [
  {
    name: 'what if: the comparisons\' and the clearing\'s buttons change the picture as natively, name their value and pressed state, and the caption and the address say the choice',
    address: '?explore',
    // A wide window: the controls beside the picture.
    viewport: { width: 820, height: 500 },
    rows: [
      {
        // Each press renames the control after the comparison it gave.
        async do({ page }) {
          const names = ['GL_NOTEQUAL', 'GL_GEQUAL', 'GL_ALWAYS', 'GL_NEVER', 'GL_LESS', 'GL_EQUAL'];
          for (let i = 0; i + 1 < names.length; ++i) {
            await page.waitForFunction((label) => [...document.querySelectorAll('#keys button')]
              .some((b) => b.textContent === label), { timeout: 5000 }, `Cube pass test: ${names[i]}`);
            await click(page, `Cube pass test: ${names[i]}`);
          }
        },
        title: ' [cubes GL_EQUAL]',
        caption: 'Both passes. The cube pass draws in the cells only (GL_EQUAL). The square pass draws in the cells only (GL_EQUAL).',
        address: '?explore&cubetest=equal',
        picture: { like: 'alike', keys: '?cubetest=equal', what: 'cube pass GL_EQUAL' },
        then: async ({ page }) => assert.ok((await labels(page)).includes('Cube pass test: GL_EQUAL')),
      },
      {
        click: 'Clear stencil every frame',
        title: ' [cubes GL_EQUAL, stencil cleared]',
        caption: 'Both passes. The cube pass draws nothing (GL_EQUAL). The square pass draws nothing (GL_EQUAL). The stencil buffer is cleared every frame.',
        address: '?explore&cubetest=equal&erase',
        picture: { like: 'alike', keys: '?cubetest=equal&erase', what: 'cleared every frame' },
        then: async ({ page }) => assert.equal(await clearingPressed(page), 'true'),
      },
      {
        click: 'Restore mask',
        title: '',
        address: '?explore',
        async then({ page }) {
          assert.ok((await labels(page)).includes('Cube pass test: GL_NOTEQUAL'));
          assert.equal(await clearingPressed(page), 'false');
        },
      },
    ],
  },
  {
    name: 'what if: an address with the comparisons and the clearing opens the explorer with them',
    address: '?explore&cubetest=equal&squaretest=always&erase',
    rows: [{
      title: ' [cubes GL_EQUAL, square GL_ALWAYS, stencil cleared]',
      address: '?explore&cubetest=equal&squaretest=always&erase',
      async then({ page }) {
        const shown = await labels(page);
        assert.ok(shown.includes('Cube pass test: GL_EQUAL') && shown.includes('Square pass test: GL_ALWAYS'), shown.join(', '));
      },
    }],
  },
];
