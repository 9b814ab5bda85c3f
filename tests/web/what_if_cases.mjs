// What if: the passes' comparisons and the stencil cleared every frame, by
// their buttons and from an address, against the native pictures and words.

import assert from 'node:assert/strict';

import { assertTitle, click, title } from './page_session.mjs';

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
      // A reference of 2 is 0 under the mask 1: the cube pass keeps the cells.
      {
        click: 'Cube pass reference: 1',
        title: ' [cube ref 2]',
        caption: 'Both passes. The cube pass draws in the cells only (GL_NOTEQUAL). The cube pass compares with the reference 2. The square pass draws in the cells only (GL_EQUAL).',
        address: '?explore&cuberef=2',
        picture: { like: 'alike', keys: '?cuberef=2', what: 'cube pass reference 2' },
        then: async ({ page }) => assert.ok((await labels(page)).includes('Cube pass reference: 2')),
      },
      // GL_INCR twice writes 2 into the cells, which the code panel shows in
      // buildStencilMask beside the program's calls.
      {
        async do({ page }) {
          await click(page, 'Mask operation: GL_REPLACE');
          await assertTitle(page, `${title} [cube ref 2]`);
          await click(page, 'Mask passes: 1');
        },
        title: ' [cube ref 2, mask GL_INCR, mask drawn 2 times]',
        address: '?explore&cuberef=2&maskop=incr&maskpasses=2',
        picture: { like: 'alike', keys: '?cuberef=2&maskop=incr&maskpasses=2', what: 'cells of 2' },
        async then({ page }) {
          await page.waitForFunction(() => /GL_INCR/.test(document.getElementById('code-panel').textContent),
            { timeout: 5000 }).catch(() => {});
          const mask = await page.$$eval('#code-panel figure', (figures) => figures
            .filter((f) => /buildStencilMask/.test(f.querySelector('figcaption').textContent))
            .map((f) => [...f.querySelectorAll('.code-changed, .code-added')].map((row) => [
              row.querySelector('ins')?.textContent ?? row.textContent.split(' //')[0].trim(),
              row.querySelector('del')?.textContent ?? '']))).then((list) => list[0]);
          assert.deepEqual(mask, [
            ['GL_INCR, GL_INCR, GL_INCR', 'glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);'],
            ['for (int pass = 0; pass < 2; ++pass) { drawMaskCells(); }', 'drawMaskCells();']]);
        },
      },
      // Every other setting's button once: the cells 0 (GL_INCR twice through
      // the write mask 1), the cube pass everywhere, the square pass nowhere.
      {
        async do({ page }) {
          for (const label of ['Cube pass mask: 1', 'Square pass reference: 1', 'Square pass mask: 1',
            'Mask reference: 1']) {
            await click(page, label);
            await page.waitForFunction((l) => ![...document.querySelectorAll('#keys button')]
              .some((b) => b.textContent === l), { timeout: 5000 }, label);
          }
          await click(page, 'Mask write mask: 255');
        },
        title: ' [cube ref 2, cube mask 2, square ref 2, square mask 2, write mask 1]',
        address: '?explore&cuberef=2&cubemask=2&squareref=2&squaremask=2&maskop=incr&maskref=2&maskwritemask=1&maskpasses=2',
        picture: { like: 'alike', keys: '?cuberef=2&cubemask=2&squareref=2&squaremask=2&maskop=incr&maskref=2&maskwritemask=1&maskpasses=2', what: 'every setting' },
      },
      {
        click: 'Restore mask',
        title: '',
        address: '?explore',
        picture: { like: 'alike', keys: '', what: 'restored' },
        async then({ page }) {
          const shown = await labels(page);
          for (const label of ['Cube pass reference: 1', 'Mask operation: GL_REPLACE', 'Mask write mask: 255', 'Mask passes: 1']) {
            assert.ok(shown.includes(label), `${label} in ${shown.join(', ')}`);
          }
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
