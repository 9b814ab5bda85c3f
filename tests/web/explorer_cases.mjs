// The explorer's views and switches: every button against the key it names
// and each view against the native one, "Look inside" and leaving it, clicks
// and drags that flip cells, and the learner's flipped cell kept through every
// control at each size.

import assert from 'node:assert/strict';

import { captureAhead } from '../../support/web/pictures.mjs';
import { cancelled, layout } from './page_checks.mjs';
import {
  assertLayout, assertTitle, canvasBox, canvasSize, click, expect, explorerButtons, explorerKeys, laptop,
  openCells, phone, settled, title,
} from './page_session.mjs';

const repeat = (count, key) => Array(count).fill(key);

// After clicks as after keys: the caption, the address and the toggles say
// the state (the flipped cells are no address's).
const saying = (wanted) => async ({ page }) => {
  const said = () => [document.getElementById('caption').textContent, window.location.search,
    document.querySelector('#keys button[data-key="m"]').getAttribute('aria-pressed')];
  await page.waitForFunction(`JSON.stringify((${said})()) === ${JSON.stringify(JSON.stringify(wanted))}`,
    { timeout: 5000 }).catch(() => {});
  assert.deepEqual(await page.evaluate(said), wanted);
};

// A drag along row 5 (all 0) and back: each cell flipped once. The native
// program is given the points the page's pointer passes.
const drag = [[5, 240], [495, 243], [5, 240]];
const dragSteps = 40;
const passed = [drag[0]];
for (let leg = 1; leg < drag.length; ++leg) {
  for (let i = 1; i <= dragSteps; ++i) {
    passed.push([0, 1].map((c) => Math.floor(drag[leg - 1][c] + (drag[leg][c] - drag[leg - 1][c]) * (i / dragSteps))));
  }
}

const toggle = (page) => page.$eval('#look-inside', (b) => [b.textContent, b.getAttribute('aria-pressed')]);

export const cases = [
  {
    name: 'every explorer button has the effect of the key it names, each view as the native one; the titles whole',
    address: '?explore',
    // Light 1's marker between the cells: the diamond at (2.2, 1.2).
    defaults: { right: 11, up: 6 },
    rows: [
      { keys: [...repeat(11, 'ArrowRight'), ...repeat(6, 'ArrowUp')] },
      { click: 'Lights', title: ' [lights]', picture: { like: 'alike', keys: 'l', what: 'lights' } },
      { keys: 'l', title: '' },
      // The views, before any pause holds the spin back from the native one's.
      { click: 'Cube pass', title: ' [cube pass alone]', picture: { like: 'same', keys: '1', what: 'cube pass' } },
      { keys: '0', title: '' },
      { click: 'Stencil buffer', title: ' [stencil buffer]', picture: { like: 'flat', keys: 's', what: 'stencil view' } },
      { keys: 's', title: '' },
      { click: 'Square pass', title: ' [square pass alone]', picture: { like: 'alike', keys: '2', what: 'square pass' } },
      { keys: '0', title: '' },
      { keys: '1', title: ' [cube pass alone]' },
      { click: 'Both', title: '' },
      // Restore mask: the cells a click flipped written again.
      {
        async do({ page }) {
          const box = (await layout(page)).canvas;
          await page.mouse.click(box.left + box.width * 0.45, box.top + box.height * 0.55);
        },
        title: ' [mask edited]',
      },
      { click: 'Restore mask', title: '' },
      // Each switch and view from the ordinary frame, and the key it names back.
      ...explorerButtons.flatMap(({ label, key, shows }) => [{ click: label, title: shows },
        { keys: ['1', '2', '.', ','].includes(key) ? '0' : key, title: '' }]),
      { keys: ' ', title: ' [paused]' },
      {
        // Step: one spin step while paused, and only that.
        async do({ page }) {
          const paused = await captureAhead(page, 5);
          await click(page, 'Spin step');
          const stepped = await captureAhead(page, 4);
          const still = await captureAhead(page, 5);
          assert.ok(!paused.picture.rgb.equals(stepped.picture.rgb), 'Spin step did not turn the cube');
          assert.ok(stepped.picture.rgb.equals(still.picture.rgb), 'the cube turns on after Spin step');
          assert.equal(await page.title(), `${title} [paused]`);
          await page.focus('#canvas');
          await page.keyboard.press('n');
          await assertTitle(page, `${title} [paused]`);
          const keyed = await captureAhead(page, 4);
          assert.ok(!keyed.picture.rgb.equals(still.picture.rgb), 'n did not turn the cube');
        },
      },
      { keys: ' ', title: '' },
      {
        // A held key repeats its keydown: one flip.
        async do({ page }) {
          await page.evaluate(() => {
            for (let i = 0; i < 5; ++i) pageKeys.press(' ', i > 0);
            pageKeys.release(' ');
          });
        },
        title: ' [paused]',
        async then({ page }) {
          const a = await captureAhead(page, 4);
          const b = await captureAhead(page, 4);
          assert.ok(a.picture.rgb.equals(b.picture.rgb), 'paused frames differ');
        },
      },
    ],
  },
  {
    name: 'without ?explore the explorer\'s keys change nothing; "Look inside" starts it, beside the picture, and the address follows; pressed again it leaves it: the ordinary frame, keys and mask',
    rows: [
      {
        async do({ page }) {
          const shown = await page.$$eval('#keys button', (buttons) =>
            buttons.filter((b) => b.offsetParent !== null).length);
          assert.equal(shown, 0, 'the key buttons show before "Look inside" is pressed');
          for (const [key] of explorerKeys) await page.keyboard.press(key);
          // Nor do clicks and drags on the picture.
          await page.mouse.click(225, 225);
          await page.mouse.move(5, 240);
          await page.mouse.down();
          await page.mouse.move(495, 240, { steps: 20 });
          await page.mouse.up();
        },
        picture: { like: 'same', size: [500, 500], what: 'keys ignored' },
        then: async ({ page }) => assert.equal(await page.title(), title),
      },
      {
        click: 'Look inside',
        async then({ page }) {
          await page.waitForFunction(() => document.getElementById('canvas').height < 500);
          await assertLayout(page, { what: 'the explorer at 500 x 500' });
          assert.equal(await page.evaluate(() => window.location.search), '?explore');
        },
      },
      {
        click: 'Stencil buffer',
        title: ' [stencil buffer]',
        address: '?explore&view=stencil',
        picture: { like: 'flat', keys: 's', what: 'look inside, stencil' },
        then: async ({ page }) => assert.deepEqual(await toggle(page), ['Leave the explorer', 'true']),
      },
      // A flipped cell and a switch, which leaving drops.
      {
        async do({ page }) {
          const [width, height] = await canvasSize(page);
          await page.mouse.click(Math.floor(width * 0.55), Math.floor(height * 0.45));
        },
        click: 'Lights',
        title: ' [stencil buffer, mask edited, lights]',
      },
      // Pressed again, it leaves the explorer: the whole window is the
      // picture's, the ordinary frame with the program's mask, the address
      // without the explorer, and its keys and clicks are ignored again.
      {
        click: 'Leave the explorer',
        title: '',
        async then({ page }) {
          await page.waitForFunction(() => document.getElementById('canvas').height === 500);
          await assertLayout(page, { corner: true, what: 'the explorer left' });
          assert.deepEqual(await toggle(page), ['Look inside', 'false']);
          assert.equal(await page.evaluate(() => window.location.search), '');
        },
      },
      {
        async do({ page }) {
          await page.focus('#canvas');
          assert.deepEqual(await cancelled(page, explorerKeys), expect(explorerKeys, false));
          await page.mouse.click(275, 225);
        },
        picture: { like: 'same', size: [500, 500], what: 'the explorer left' },
        then: async ({ page }) => assert.equal(await page.title(), title),
      },
      // And in again, as from the start.
      { click: 'Look inside', title: '', address: '?explore' },
    ],
  },
  {
    name: 'a click flips a cell and a drag each cell once, r restores; d, t, m and p and the numbered markers as the native ones',
    address: '?explore',
    // A wide window: the controls beside a 500 x 500 picture.
    viewport: { width: 820, height: 500 },
    defaults: { size: [500, 500] },
    rows: [
      // The centre of cell (4, 4), a cell of the mask, and of cell (5, 4)
      // beside it, seen with the mask over the frame.
      {
        async do({ page }) {
          assert.deepEqual(await canvasSize(page), [500, 500]);
          await page.mouse.click(225, 275);
          await page.mouse.click(275, 275);
        },
        title: ' [mask edited]',
        then: saying(['Both passes. The cube pass draws outside the cells only (GL_NOTEQUAL). The square pass draws in the cells only (GL_EQUAL). Some cells are flipped by hand.',
          '?explore', 'false']),
      },
      {
        click: 'Mask over frame',
        title: ' [outlines, mask edited]',
        picture: { like: 'alike', keys: 'm', pointer: '225,275;275,275', what: 'two cells flipped, the mask shown' },
        then: saying(['Both passes. The cube pass draws outside the cells only (GL_NOTEQUAL). The square pass draws in the cells only (GL_EQUAL). The open cells are outlined in red. Some cells are flipped by hand.',
          '?explore&mask', 'true']),
      },
      { click: 'Restore mask', title: ' [outlines]' },
      { click: 'Mask over frame', title: '' },
      { click: 'Stencil buffer', title: ' [stencil buffer]' },
      {
        async do({ page }) {
          await page.mouse.move(...drag[0]);
          await page.mouse.down();
          for (let leg = 1; leg < drag.length; ++leg) await page.mouse.move(...drag[leg], { steps: dragSteps });
          await page.mouse.up();
        },
        title: ' [stencil buffer, mask edited]',
        picture: { like: 'flat', keys: 's', pointer: passed.map((p) => p.join(',')).join('>'), what: 'dragged, stencil' },
      },
      { keys: 'r', title: ' [stencil buffer]' },
      { click: 'Stencil buffer', title: '' },
      { click: 'Depth buffer', title: ' [depth buffer]', picture: { like: 'alike', keys: 'd', what: 'depth buffer' } },
      { click: 'Depth buffer', title: '' },
      { click: 'No stencil test', title: ' [test off]', picture: { like: 'alike', keys: 't', what: 'without the test' } },
      { click: 'No stencil test', title: '' },
      // At (5, 3) both lights are out of view: both markers at the edge.
      { keys: [...repeat(25, 'ArrowRight'), ...repeat(15, 'ArrowUp')] },
      { click: 'Lights', title: ' [lights]', picture: { like: 'alike', keys: 'l', right: 25, up: 15, what: 'markers at (5, 3)' } },
      {
        click: 'Lights as intended',
        title: ' [lights, lights as intended]',
        picture: { like: 'alike', keys: 'lp', right: 25, up: 15, what: 'lights as intended' },
      },
    ],
  },
  {
    name: 'the learner\'s flipped cell outlives every explorer control and key but those that write the mask, at each size: no view, caption, label or state changes the canvas\'s size',
    address: '?explore',
    async run(t, { page, which }) {
      // (The buttons shown: "Reveal" only while predicting.)
      const controls = await page.$$eval('#keys button', (list) => list.filter((b) => !b.hidden)
        .map((b) => [b.textContent, b.dataset.key]));
      // `r`, the clear-every-frame switch and the mask pass's settings
      // write or clear the mask on purpose, and so do the exercises (`]`,
      // `[`); predicting (`q`) gives the others other meanings.
      const writers = ['r', 'e', 'o', 'i', 'w', 'x', 'q', ']', '['];
      const pressed = controls.filter(([, key]) => !writers.includes(key));
      for (const size of [{ width: 500, height: 500 }, phone, laptop]) {
        const what = `${which} at ${size.width} x ${size.height}`;
        await page.setViewport({ ...size, deviceScaleFactor: 1 });
        await settled(page, size.width);
        await page.focus('#canvas');
        if ((await page.title()) !== title) await page.keyboard.press('s');
        await assertTitle(page, title);
        const before = await canvasBox(page);
        const [width, height] = before;
        // The centre of cell (5, 5), closed in the program's mask.
        await page.mouse.click(Math.floor(width * 0.55), Math.floor(height * 0.45));
        await assertTitle(page, `${title} [mask edited]`);
        // Every button, the switches adding up (the longest captions), then every key.
        // Any resize of the canvas, with the key pressed last before it.
        await page.evaluate(() => {
          const canvas = document.getElementById('canvas');
          let last = 'the flip';
          window.addEventListener('keydown', (event) => { last = JSON.stringify(event.key); }, true);
          window.canvasResizes = [];
          let first = true;
          window.canvasWatch = new ResizeObserver(() => {
            if (!first) window.canvasResizes.push(last);
            first = false;
          });
          window.canvasWatch.observe(canvas);
        });
        for (const [label] of pressed) await click(page, label);
        await page.focus('#canvas');
        for (const [, key] of pressed) await page.keyboard.press(key);
        // Each pressed twice: back to the ordinary frame, the flip kept, but
        // for the step, which `0` ends, and the comparisons, references and
        // masks, which go round their values (GL's eight comparisons, four
        // references, five masks).
        const round = [...repeat(6, 'c'), ...repeat(6, 'v'), ...repeat(2, 'f'), ...repeat(3, 'g'),
          ...repeat(2, 'b'), ...repeat(3, 'h')];
        for (const key of [...round, '0']) await page.keyboard.press(key);
        await assertTitle(page, `${title} [mask edited]`);
        await page.keyboard.press('s');
        await assertTitle(page, `${title} [stencil buffer, mask edited]`);
        const { picture } = await captureAhead(page, 4);
        assert.deepEqual(await page.evaluate(() => {
          window.canvasWatch.disconnect();
          return window.canvasResizes;
        }), [],
          `${what}: the canvas resized after these keys`);
        assert.deepEqual(await canvasBox(page), before, `${what}: the canvas resized`);
        assert.equal(openCells(picture), 26, `${what}: the open cells in the stencil view`);
      }
    },
  },
];
