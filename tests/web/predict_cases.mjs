// Predict, then see, in the page: an exercise's link, the squares marked by
// clicks, taps and the keyboard's cursor, the reveal by its button and by
// Enter, the caption (the live region) saying the question, the marks' count
// and the result, in both languages, at a laptop's width, in the course
// frame's 500 x 500 and on a phone, against the native program's pictures.

import assert from 'node:assert/strict';

import { cancelled, layout } from './page_checks.mjs';
import { assertLayout, assertNoViolations, canvasSize, phone, title, touch } from './page_session.mjs';

// The canvas pixel at the middle of the grid's square (column, row), rows
// counted from the bottom, as the native program's pointer takes it.
async function squareAt(page, column, row) {
  const [width, height] = await canvasSize(page);
  return [Math.floor(((column + 0.5) * width) / 10), height - 1 - Math.floor(((row + 0.5) * height) / 10)];
}

// That pixel on the page: where a click or a tap lands on it.
async function onPage(page, [x, y]) {
  const { canvas } = await layout(page);
  return [canvas.left + x + 0.5, canvas.top + y + 0.5];
}

const caption = (page) => page.$eval('#caption', (c) => c.textContent);
// The title's words, or (with `start`) their beginning.
const titleIs = (page, words, start = false) => page.waitForFunction((w, s) => (s ? document.title.startsWith(w) : document.title === w),
  { timeout: 5000 }, title + words, start).catch(async () => {
  const now = await page.evaluate(() => document.title);
  assert.ok(start ? now.startsWith(title + words) : now === title + words, `the title ${now}`);
});
const marked = (page, n) => page.waitForFunction((w) => document.getElementById('caption').textContent.endsWith(w),
  { timeout: 5000 }, n);

// The pixels of a colour the prediction draws (a mark's blue, a right
// square's green), counted in the page's picture and the native one: the
// same rings, within a pixel's rounding on each side of them.
const colours = { mark: [26, 77, 255], right: [0, 153, 0] };
function assertSameRings(shot, colour) {
  const count = ({ rgb }) => {
    let n = 0;
    for (let i = 0; i < rgb.length; i += 3) {
      if ([0, 1, 2].every((c) => Math.abs(rgb[i + c] - colours[colour][c]) <= 2)) n += 1;
    }
    return n;
  };
  const [web, native] = [count(shot.picture), count(shot.native)];
  assert.ok(native > 0 && Math.abs(web - native) <= native / 5, `${colour} pixels: ${web} in the page, ${native} natively`);
}
// The squares the rows mark, and the pointer's strokes that mark them natively.
const marks = [[1, 1], [2, 2]];
let strokes = '';

export const cases = [
  {
    name: 'predict: an exercise\'s link asks its question with the pass held back, clicks mark squares as natively, and the Reveal button gives the count and the rule',
    address: '?explore&predict=3',
    viewport: { width: 820, height: 500 },
    rows: [
      {
        title: ' [exercise 3 of 10: predict, cubes GL_LESS]',
        address: '?explore&predict=3&cubetest=less',
        caption: /^Exercise 3 of 10\. Where will the cube pass draw with glStencilFunc\(GL_LESS, 1, 1\)\? Both passes\. .*Mark the squares where it will draw, then reveal\. 0 squares marked\.$/,
        // (No cube: 'alike', the diamond's edges within rounding.)
        picture: { like: 'alike', keys: '?predict=3', what: 'exercise 3, the cube pass held back' },
        async then({ page }) {
          assert.equal(await page.$eval('#reveal', (b) => b.hidden || b.disabled), false);
          // Space marks while predicting, so no "Pause" button offers it.
          assert.equal(await page.$eval('#keys button[data-key=" "]', (b) => b.hidden), true);
        },
      },
      {
        async do({ page }) {
          const pixels = await Promise.all(marks.map(([c, r]) => squareAt(page, c, r)));
          strokes = pixels.map(([x, y]) => `${x},${y}`).join(';');
          for (const pixel of pixels) {
            const [x, y] = await onPage(page, pixel);
            await page.mouse.click(x, y);
          }
          await marked(page, '2 squares marked.');
        },
        get picture() {
          return { like: 'alike', keys: '?predict=3', pointer: strokes, what: 'two squares marked' };
        },
        async then({ page }, shot) {
          assertSameRings(shot, 'mark');
          await titleIs(page, ' [exercise 3 of 10: predict, cubes GL_LESS]');
          // A click marks: no cell is flipped.
          assert.equal(await page.evaluate(() => window.Module.explorerState().edited), false);
        },
      },
      {
        click: 'Reveal',
        async then({ page }) {
          await titleIs(page, ' [exercise 3 of 10: 98 of 100, cubes GL_LESS]');
          assert.match(await caption(page), / 98 of 100 right, as GL_LESS keeps a pixel where 1 < the stencil value: nowhere here\. 0 of 10 right at the first try\.$/);
          assert.equal(await page.$eval('#reveal', (b) => b.disabled), true);
        },
      },
    ],
  },
  {
    name: 'predict, keyboard only in the course frame\'s size: `]` opens the exercises, the arrows move a square cursor and Space marks, Enter reveals as natively; the tree reads out the question, the marks and the result',
    address: '?explore',
    viewport: { width: 500, height: 500 },
    rows: [
      {
        keys: [']', ']', ']'],
        title: ' [exercise 3 of 10: predict, cubes GL_LESS]',
        address: '?explore&predict=3&cubetest=less',
      },
      {
        keys: ['Enter'],
        caption: / 100 of 100 right, as GL_LESS keeps a pixel where 1 < the stencil value: nowhere here\. 1 of 10 right at the first try\.$/,
        picture: { like: 'alike', keys: ']]]\r', what: 'exercise 3 revealed, nothing marked' },
        then: (c, shot) => assertSameRings(shot, 'right'),
      },
      {
        keys: [']', 'ArrowDown', 'ArrowRight', ' '],
        caption: /^Exercise 4 of 10\. Where will the square pass draw with glStencilFunc\(GL_GEQUAL, 1, 1\)\? .* 1 square marked\.$/,
        // The arrows moved the cursor, not the diamond.
        address: '?explore&predict=4&squaretest=gequal',
        async then({ page, which }) {
          if (which !== 'chromium') return;
          const flat = (node, list = []) => {
            list.push(node);
            for (const child of node.children || []) flat(child, list);
            return list;
          };
          const nodes = flat(await page.accessibility.snapshot());
          assert.equal(nodes.find((n) => n.role === 'button' && n.name === 'Predict')?.pressed, true);
          assert.ok(nodes.some((n) => n.role === 'button' && n.name === 'Reveal'));
          assert.deepEqual(await page.$eval('#caption', (c) => [c.getAttribute('role'), c.textContent.endsWith('1 square marked.')]),
            ['status', true]);
          await assertNoViolations(page, 'predicting');
        },
      },
      {
        keys: ['Enter'],
        caption: / 1 of 100 right, as GL_GEQUAL keeps a pixel where 1 >= the stencil value: everywhere here\. 1 of 10 right at the first try\.$/,
        async then({ page }) {
          // The prediction's keys are the demo's: taken on the picture.
          await page.focus('#canvas');
          assert.deepEqual(await cancelled(page, [['q', 81], [']', 221], ['[', 219], ['Enter', 13]]),
            { q: true, ']': true, '[': true, Enter: true });
        },
      },
    ],
  },
  {
    name: 'predict with nothing marked: the program\'s own state 25 of 100, GL_ALWAYS 0 of 100, GL_NEVER 100 of 100, as the buffers have it',
    address: '?explore&predict',
    rows: [
      { keys: ['Enter'], caption: / 25 of 100 right, as GL_NOTEQUAL keeps a pixel where / },
      // Left, the cube pass's comparison from GL_NOTEQUAL to GL_ALWAYS, asked again.
      { keys: ['q', 'c', 'c', 'q', 'Enter'], caption: / 0 of 100 right, as GL_ALWAYS keeps / },
      { keys: ['q', 'c', 'q', 'Enter'], caption: / 100 of 100 right, as GL_NEVER keeps / },
    ],
  },
  {
    name: 'predict on a phone in Portuguese: taps mark the squares of an exercise with an edited mask as natively, the Revelar button finger-sized, the result in Portuguese',
    only: 'chromium',
    address: '?explore&predict=8&lang=pt-BR',
    viewport: { ...phone, ...touch },
    async run(t, c) {
      const { page } = c;
      await titleIs(page, ' [exercício 8 de 10: prever', true);
      await assertLayout(page, { touchScreen: true, what: 'predicting on a phone' });
      const pixels = await Promise.all([[1, 1], [4, 4]].map(([column, row]) => squareAt(page, column, row)));
      for (const pixel of pixels) {
        const [x, y] = await onPage(page, pixel);
        await page.touchscreen.tap(x, y);
      }
      await marked(page, '2 casas marcadas.');
      assert.match(await caption(page), /^Exercício 8 de 10\. Onde a passada do quadrado vai desenhar com glStencilFunc\(GL_EQUAL, 1, 1\)\? /);
      const { play } = await import('./rows.mjs');
      await play(t, c, [{
        picture: { like: 'alike', keys: '?predict=8', pointer: pixels.map(([x, y]) => `${x},${y}`).join(';'), what: 'the edited mask, two squares tapped' },
        then: (context, shot) => assertSameRings(shot, 'mark'),
      }]);
      await page.$eval('#reveal', (b) => b.scrollIntoView({ block: 'nearest', inline: 'nearest' }));
      const box = (await layout(page)).controls.find((control) => control.name === 'Revelar');
      await page.touchscreen.tap(box.left + box.width / 2, box.top + box.height / 2);
      await titleIs(page, ' [exercício 8 de 10: 74 de 100', true);
      assert.match(await caption(page), / 74 de 100 casas certas, pois GL_EQUAL mantém um pixel onde 1 == o valor do estêncil: só nas células aqui\. 0 de 10 certos na primeira tentativa\.$/);
    },
  },
];
