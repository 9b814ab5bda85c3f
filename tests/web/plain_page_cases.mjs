// The plain page: the canvas as the window, its frames against the native
// program's, the arrow keys, the keys it leaves to the browser, a change of
// density and a resize, Escape, and the page without WebGL.

import assert from 'node:assert/strict';
import path from 'node:path';

import { frameCounter, watch } from '../../support/web/browser.mjs';
import { captureAhead, readCanvas, readPicture } from '../../support/web/pictures.mjs';
import { cancelled } from './page_checks.mjs';
import {
  animationFrames, arrows, assertLayout, assertStarts, browserKeys, canvasSize, ended, escape, expect,
  explorerKeys, frameCount, nativeFrame, pictureDir, root, settled, title, touch,
} from './page_session.mjs';
import { assertSamePicture, savePicture } from './same_picture.mjs';

const noWebGL = 'This demo needs WebGL with a stencil buffer, and this browser does not offer it.';

export const cases = [
  {
    name: 'the canvas is the window: the viewport, with depth and stencil buffers and the title, one corner control and no arrows; its frames are the native program\'s of the same number, one per animation frame',
    async run(t, { page, which }) {
      const window = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const gl = canvas.getContext('webgl');
        return {
          title: document.title,
          size: [canvas.width, canvas.height],
          viewport: [window.innerWidth, window.innerHeight],
          attributes: gl.getContextAttributes(),
          stencilBits: gl.getParameter(gl.STENCIL_BITS),
          depthBits: gl.getParameter(gl.DEPTH_BITS),
          arrows: document.getElementById('arrows').getBoundingClientRect().width,
        };
      });
      assert.equal(window.title, title);
      assert.deepEqual(window.size, [500, 500]);
      assert.deepEqual(window.viewport, [500, 500]);
      assert.equal(window.attributes.stencil, true);
      assert.equal(window.attributes.depth, true);
      assert.ok(window.stencilBits >= 1, `${window.stencilBits} stencil bits`);
      assert.ok(window.depthBits >= 16, `${window.depthBits} depth bits`);
      assert.equal(window.arrows, 0, 'the touch arrows show without touch');
      const l = await assertLayout(page, { corner: true, what: 'the plain page' });
      assert.deepEqual(l.controls.map((c) => c.name), ['Licences', 'Look inside', 'Português']);
      assert.ok(l.controls[1].right > 400, 'the corner control is not in the top-right corner');

      // The page's start: its first frame, lit through the mask's last cell, as the native one.
      await assertStarts(t, page, `${which} frame 1`);
      const { frame, picture } = await captureAhead(page);
      assertSamePicture(t, picture, nativeFrame(500, 500, frame, 0, 0), `${which} frame ${frame}`);

      // One frame per animation frame, not more.
      const sample = () => page.evaluate(() => [demoFrames.count, demoFrames.animationFrames]);
      const [frames0, ticks0] = await sample();
      await animationFrames(page, 60);
      const [frames1, ticks1] = await sample();
      const frames = frames1 - frames0;
      const ticks = ticks1 - ticks0;
      assert.ok(Math.abs(frames - ticks) <= 2, `${frames} frames in ${ticks} animation frames`);
    },
  },
  {
    name: '25 right and 15 up move the diamond to (5, 3), as natively',
    rows: [{
      focus: null,
      keys: [...Array(25).fill('ArrowRight'), ...Array(15).fill('ArrowUp')],
      // The README's pair of pictures: the spinning cube turned to show its lit faces.
      picture: { like: 'same', right: 25, up: 15, ahead: 40, angle: 30, size: [500, 500], what: 'diamond at (5, 3)' },
      then({ which }, { picture, native, result }) {
        assert.ok(result.diamondPixels > 4000, `${result.diamondPixels} diamond pixels`);
        if (which !== 'chromium') return;
        // The pair in the README is this frame, made by scripts/figures.
        for (const [fresh, file] of [[picture, 'browser-chromium'], [native, 'browser-native']]) {
          const kept = readPicture(path.join(root, 'docs', `${file}.png`));
          if (!kept.rgb.equals(fresh.rgb)) savePicture(fresh, file);
          assert.ok(kept.rgb.equals(fresh.rgb),
            `docs/${file}.png is not this frame (run scripts/figures; the fresh one is in ${pictureDir})`);
        }
      },
    }],
  },
  {
    name: 'other keys change nothing and keep their browser meaning; the program\'s own are cancelled',
    rows: [{
      do: async (c) => { c.before = await frameCount(c.page); },
      focus: null,
      keys: ['q', 'Q', 'a', 'z', ' ', 'Enter', 'Backspace', 'Delete', 'F1',
        'F12', 'Home', 'End', 'PageUp', 'Insert', 'Shift', 'Control', 'Alt', 's', 'l', '1'],
      picture: { like: 'same', ahead: 40, size: [500, 500] },
      async then({ page, before }, { frame }) {
        assert.ok(frame > before + 2, 'it stopped drawing');
        // On the page's body; the explorer's keys are browser keys until it starts.
        assert.deepEqual(await cancelled(page, [...browserKeys, ...explorerKeys]),
          { ...expect(browserKeys, false), ...expect(explorerKeys, false) });
        assert.deepEqual(await cancelled(page, arrows), expect(arrows, true));
      },
    }],
  },
  {
    name: 'a change of density alone gives a canvas of the new device size and its mask',
    rows: [{
      async do({ page }) {
        await page.setViewport({ width: 500, height: 500, deviceScaleFactor: 2 });
        await page.waitForFunction(() => document.getElementById('canvas').width === 1000,
          { timeout: 10000 });
      },
      picture: { like: 'same', ahead: 40, size: [1000, 1000], what: 'device pixels' },
    }],
  },
  {
    name: 'a resize to 1000 x 500 reshapes the canvas and rebuilds the mask',
    rows: [{
      async do({ page }) {
        await page.setViewport({ width: 1000, height: 500, deviceScaleFactor: 1 });
        await page.waitForFunction(() => document.getElementById('canvas').height === 500);
      },
      picture: { like: 'same', ahead: 40, size: [1000, 500] },
    }],
  },
  // On a desktop and on a touch screen (its layout beside the picture).
  ...[{ on: 'a desktop' }, { on: 'a touch screen', only: 'chromium', touchScreen: true }].map(({ on, only, touchScreen }) => ({
    name: `Escape on ${on} stops the frames with status 0, says so over the last picture, nothing stretches or meets the picture, and every key is the browser's again`,
    only,
    viewport: touchScreen ? { width: 1000, height: 500, ...touch } : undefined,
    async run(t, { page, which }) {
      await page.setViewport({ width: 1000, height: 500, deviceScaleFactor: 1, ...(touchScreen ? touch : {}) });
      await settled(page, 1000);
      const [width, height] = await canvasSize(page);
      assert.equal(width === 1000, !touchScreen, `the canvas is ${width} wide`);
      // The touch arrows, shown on a touch screen alone, go with the program.
      const arrowButtons = () => page.$$eval('#arrows button', (list) =>
        list.filter((b) => b.getClientRects().length > 0).map((b) => b.getAttribute('aria-label')));
      assert.deepEqual(await arrowButtons(), touchScreen ? ['Up', 'Left', 'Right', 'Down'] : [],
        'the touch arrows before Escape');
      await escape(page);
      assert.deepEqual(await arrowButtons(), [], 'the touch arrows after Escape');
      assert.equal(await page.evaluate(() => document.body.dataset.exitStatus), '0');
      const last = await frameCount(page);
      await animationFrames(page, 20);
      assert.equal(await frameCount(page), last, 'frames went on after Escape');
      const state = () => page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const note = document.getElementById('ended');
        const box = note.getBoundingClientRect();
        const { width, height } = canvas.getBoundingClientRect();
        return { size: [canvas.width, canvas.height], shown: [width, height],
          note: box.height > 0 ? note.innerText.trim() : '', noteBottom: box.bottom,
          tenth: height / 10 };
      });
      const stopped = await state();
      assert.equal(stopped.note, ended);
      assert.ok(stopped.noteBottom <= stopped.tenth + 0.5, 'the note covers more than the top tenth, where no cell is');
      assertSamePicture(t, await readCanvas(page), nativeFrame(width, height, last, 0, 0),
        `${which} the last frame, ${last}`);
      await assertLayout(page, { corner: !touchScreen, touchScreen, what: `the ended page on ${on}` });
      await page.setViewport({ width: 600, height: 700, deviceScaleFactor: 1, ...(touchScreen ? touch : {}) });
      await page.waitForFunction(() => window.innerWidth === 600);
      await animationFrames(page, 5);
      const resized = await state();
      assert.deepEqual(resized.size, stopped.size, 'the canvas changed size');
      assert.deepEqual(resized.shown, stopped.shown, 'the picture is shown at another size');
      assert.equal(resized.note, ended);
      assert.deepEqual(await arrowButtons(), [], 'the touch arrows after Escape and a resize');
      assertSamePicture(t, await readCanvas(page), nativeFrame(width, height, last, 0, 0),
        `${which} the last frame after a resize`);
      assert.equal(await page.title(), title);
      assert.deepEqual(await cancelled(page, [...arrows, ['Escape', 27], ...browserKeys]),
        { ...expect(arrows, false), Escape: false, ...expect(browserKeys, false) });
      // "Look inside" has nothing left to look into.
      assert.equal(await page.$eval('#look-inside', (b) => b.disabled), true);
    },
  })),
  {
    name: 'without WebGL the page says so in one sentence instead of a blank canvas',
    launch: { webgl: false },
    own: true,
    async run(t, { browser, site }) {
      const page = await browser.newPage();
      const problems = watch(page);
      await page.evaluateOnNewDocument(frameCounter);
      await page.goto(site.url);
      // Once the runtime is up, the program would have started.
      await page.waitForFunction(() => window.Module?.calledRun === true, { timeout: 30000 });
      await animationFrames(page, 5);
      const shown = await page.evaluate(() => {
        const sentence = document.querySelector('p:not([hidden])');
        const box = sentence?.getBoundingClientRect();
        return {
          text: document.body.innerText.trim(),
          visible: box !== undefined && box.width > 0 && box.height > 0 && box.top >= 0 &&
            box.bottom <= window.innerHeight && getComputedStyle(sentence).visibility === 'visible',
          canvas: document.querySelector('canvas') !== null,
          title: document.title,
          licences: document.getElementById('licences-link')?.textContent,
        };
      });
      // The sentence, and the "Licences" link of the code the page holds.
      assert.equal(shown.text.replace(/\s*Licences$/, ''), noWebGL);
      assert.equal(shown.licences, 'Licences');
      assert.ok(shown.visible, 'the sentence is not in sight');
      assert.equal(shown.canvas, false);
      assert.equal(shown.title, title, 'the tab is not titled before the program runs');
      assert.equal(await frameCount(page), 0);
      assert.deepEqual([...problems], []);
    },
  },
];
