// The page's layout at laptop and phone sizes: the controls beside or below
// the picture and never on it, none cut off, the page never scrolling, a
// panel that scrolls saying so, the code panel's place, and axe-core's rules
// at each size.

import assert from 'node:assert/strict';

import { meets } from './page_checks.mjs';
import {
  assertLayout, assertNoViolations, canvasBox, click, escape, laptop, phone, phones, settled,
} from './page_session.mjs';

export const cases = [
  {
    name: 'the explorer on a laptop: the controls beside the picture, none on it',
    address: '?explore',
    viewport: laptop,
    async run(t, { page }) {
      const l = await assertLayout(page, { what: 'the explorer at 1280 x 800' });
      assert.ok(l.canvas.width >= 800 && l.canvas.width <= 1000 && l.canvas.height === 800,
        `the picture is ${l.canvas.width} x ${l.canvas.height}`);
      assert.equal((await page.$eval('#caption', (c) => c.textContent)).split('. ')[0], 'Both passes');
      await assertNoViolations(page, 'the explorer at 1280 x 800');
      await escape(page);
      await assertNoViolations(page, 'the ended explorer at 1280 x 800');
    },
  },
  {
    name: 'at each phone size without touch: the plain page, the explorer and the ended page pass axe-core',
    only: 'firefox',
    async run(t, { page }) {
      const each = async (what, check) => {
        for (const size of phones) {
          await page.setViewport({ ...size, deviceScaleFactor: 1 });
          if (check) await assertLayout(page, { what: `${what} at ${size.width} x ${size.height}` });
          await assertNoViolations(page, `${what} at ${size.width} x ${size.height}`);
        }
      };
      await each('the plain page');
      await click(page, 'Look inside');
      await page.waitForFunction(() => !document.getElementById('keys').hidden);
      await each('the explorer', true);
      await escape(page);
      await each('the ended page');
    },
  },
  {
    name: 'the page never scrolls and lays out every control in view, a panel that scrolls saying so, at each size, in the plain page and the explorer',
    async run(t, { page }) {
      for (const explorer of [false, true]) {
        if (explorer) await click(page, 'Look inside');
        for (const size of [{ width: 500, height: 500 }, phone, laptop, { width: 844, height: 390 }]) {
          await page.setViewport({ ...size, deviceScaleFactor: 1 });
          await settled(page, size.width);
          const what = `${explorer ? 'the explorer' : 'the plain page'} at ${size.width} x ${size.height}`;
          const l = await assertLayout(page, { corner: !explorer, what });
          // Even scrolled on purpose (as focus and find-in-page do).
          assert.deepEqual(await page.evaluate(() => {
            window.scrollTo(0, 100);
            document.scrollingElement.scrollTop = 100;
            return [window.scrollX, window.scrollY];
          }), [0, 0], `${what}: the page scrolls`);
          if (explorer && size.width === 500) {
            const { width, height } = l.canvas;
            assert.ok(Math.min(width, height) >= 340, `${what}: the picture is ${width} x ${height}`);
            assert.ok(l.panel?.more, `${what}: the panel holds all (the test of its mark is idle)`);
            // The caption stays in sight above the panel, whatever the panel shows.
            const caption = l.controls.find((c) => c.caption);
            assert.ok(caption && !caption.inPanel && caption.bottom <= l.panel.top,
              `${what}: the caption above the panel`);
          }
        }
      }
      // The code panel, once a script fills it: beside the controls in a tall
      // side, else in their place with a switch in the strip; the canvas as it was.
      const before = await canvasBox(page);
      await page.evaluate(() => {
        const code = document.getElementById('code-panel');
        code.textContent = 'renderFrame(lighting, cubePass, squarePass);';
        code.hidden = false;
      });
      const seen = () => page.evaluate(() => ['code-panel', 'panel', 'panel-switch'].map((id) =>
        document.getElementById(id).getClientRects().length > 0));
      await page.waitForFunction(() => !document.getElementById('panel-switch').hidden, { timeout: 5000 });
      assert.deepEqual(await seen(), [false, true, true], 'the code panel at 844 x 390');
      await click(page, 'Code');
      assert.deepEqual(await seen(), [true, false, true], 'the code panel switched to, at 844 x 390');
      assert.deepEqual(await canvasBox(page), before, 'the code panel resized the canvas');
      await page.setViewport({ ...laptop, deviceScaleFactor: 1 });
      await settled(page, laptop.width);
      assert.deepEqual(await seen(), [true, true, false], 'the code panel at 1280 x 800');
      const l = await assertLayout(page, { what: 'the explorer with its code at 1280 x 800' });
      const code = await page.$eval('#code-panel', (c) => c.getBoundingClientRect().toJSON());
      assert.ok(!meets(code, l.canvas) && code.bottom <= 800 && code.height >= 200, 'the code panel at 1280 x 800');

      // The Licences dialog wraps its text at every width.
      for (const size of [phone, laptop]) {
        await page.setViewport({ ...size, deviceScaleFactor: 1 });
        const sideways = await page.evaluate(() => {
          const dialog = document.getElementById('licences');
          dialog.showModal();
          const text = dialog.querySelector('pre');
          const widths = [dialog.scrollWidth - dialog.clientWidth, text.scrollWidth - text.clientWidth];
          dialog.close();
          return widths;
        });
        assert.deepEqual(sideways, [0, 0], `the Licences dialog scrolls sideways at ${size.width} x ${size.height}`);
      }
    },
  },
];
