// The page for keyboard users and screen readers: Tab through the picture and
// every control with the focus shown, the keys acting on the demo alone with
// the focus anywhere, the accessibility tree, axe-core's WCAG 2.1 A and AA
// rules and Lighthouse's accessibility score.

import assert from 'node:assert/strict';

import { captureAhead } from '../../support/web/pictures.mjs';
import { cancelled, layout, lighthouseAccessibility } from './page_checks.mjs';
import {
  arrows, assertNoViolations, assertTitle, click, escape, expect, explorerKeys, explorerLabels,
  nativeFrame, title,
} from './page_session.mjs';
import { assertSamePicture } from './same_picture.mjs';

export const cases = [
  {
    name: 'keyboard only: Tab reaches the picture and every control, focus shows, Enter and Space press a control, the keys act only on the demo',
    address: '',
    async run(t, { page, which }) {
      const focused = () => page.evaluate(() => {
        const e = document.activeElement;
        const style = getComputedStyle(e);
        return { name: e === document.body ? 'body' : e.id || e.getAttribute('aria-label') || e.textContent,
          outline: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2 };
      });
      assert.equal((await focused()).name, 'body');
      await page.keyboard.press('Tab');
      assert.deepEqual(await focused(), { name: 'canvas', outline: true });
      for (let i = 0; i < 5; ++i) await page.keyboard.press('ArrowRight');
      await page.keyboard.press('Tab');
      assert.deepEqual(await focused(), { name: 'licences-link', outline: true });
      await page.keyboard.press('Tab');
      assert.deepEqual(await focused(), { name: 'look-inside', outline: true });
      // On a control the arrows are the browser's, and Space presses it.
      assert.deepEqual(await cancelled(page, [...arrows, ['Escape', 27], ...explorerKeys]),
        { ...expect(arrows, false), Escape: false, ...expect(explorerKeys, false) });
      const { frame, picture } = await captureAhead(page);
      assertSamePicture(t, picture, nativeFrame(500, 500, frame, 5, 0), `${which} frame ${frame}, 5 right on the canvas only`);
      await page.keyboard.press(' ');
      await page.waitForFunction(() => document.getElementById('look-inside').getAttribute('aria-pressed') === 'true',
        { timeout: 5000 });
      // The diamond moved by the five arrows is in the address, for a link to show it.
      assert.equal(await page.evaluate(() => window.location.search), '?explore&diamond=1,0');
      const shiftTab = async () => {
        await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        await page.keyboard.up('Shift');
      };
      // On to the strip's switch between the controls and the code (a
      // 500 x 500 window has no room for both) and the explorer's buttons,
      // then back to the first.
      // (A caption that scrolls in its box is a stop too, so that the keys scroll it.)
      const captionStops = await page.$eval('#caption', (c) => (c.tabIndex === 0 ? ['caption'] : []));
      const stops = ['panel-switch', ...captionStops, ...explorerLabels];
      const seen = [];
      for (let i = 0; i < stops.length; ++i) {
        await page.keyboard.press('Tab');
        const f = await focused();
        assert.ok(f.outline, `${f.name} shows no focus`);
        seen.push(f.name);
      }
      assert.deepEqual(seen, stops);
      for (let i = 1; i < explorerLabels.length; ++i) await shiftTab();
      assert.equal((await focused()).name, 'Stencil buffer');
      await page.keyboard.press('Enter');
      await assertTitle(page, `${title} [stencil buffer]`);
      await page.keyboard.press(' ');
      await assertTitle(page, title);
      for (let i = 0; i < 4 + captionStops.length; ++i) await shiftTab();
      assert.equal((await focused()).name, 'canvas');
      // (Each taken key acts: the arrows come back, the views end at both.)
      assert.deepEqual(await cancelled(page, [...arrows, ...explorerKeys]),
        { ...expect(arrows, true), ...expect(explorerKeys, true) });
      await assertTitle(page, `${title} [test off, outlines, paused, lights, lights as intended]`);
      for (const k of [' ', 't', 'm', 'p']) await page.keyboard.press(k);
      await assertTitle(page, `${title} [lights]`);
      // A click on the picture gives the demo the focus back.
      await page.focus('#look-inside');
      const box = (await layout(page)).canvas;
      await page.mouse.click(box.left + box.width / 2, box.top + box.height / 2);
      assert.equal((await focused()).name, 'canvas');
      // (The click flipped a cell: the explorer runs.)
      await assertTitle(page, `${title} [mask edited, lights]`);
      await page.keyboard.press('l');
      await page.keyboard.press('r');
      await assertTitle(page, title);
    },
  },
  {
    name: 'a screen reader gets the picture\'s name and description, each control\'s name and pressed state, and each change of view',
    only: 'chromium',
    address: '?explore&view=stencil&lights',
    async run(t, { page }) {
      const flat = (node, list = []) => {
        list.push(node);
        for (const child of node.children || []) flat(child, list);
        return list;
      };
      const tree = async () => flat(await page.accessibility.snapshot());
      let nodes = await tree();
      const picture = nodes.find((n) => n.role === 'application');
      assert.equal(picture?.name, title);
      assert.match(picture.description, /stencil buffer/);
      assert.match(picture.description, /arrow keys move the diamond; Escape ends the demo/);
      const pressed = (label) => nodes.find((n) => n.role === 'button' && n.name === label)?.pressed;
      assert.deepEqual(explorerLabels.map(pressed),
        [true, false, false, false, false, undefined, undefined, false, false, false, undefined, true,
          false, undefined, undefined, undefined, undefined, undefined, undefined, undefined, undefined,
          undefined, undefined, false, undefined, false, undefined, undefined]);
      assert.equal(nodes.find((n) => n.role === 'button' && n.name === 'Leave the explorer')?.pressed, true);
      // The name in its own language, and the description once, as the picture's.
      assert.deepEqual(await page.$eval('#canvas', (c) => {
        const name = document.getElementById(c.getAttribute('aria-labelledby'));
        return [name?.lang, name?.textContent];
      }), ['pt-BR', title]);
      assert.deepEqual(nodes.filter((n) => n !== picture && /Two lit cubes/.test(`${n.name} ${n.description || ''}`))
        .map((n) => n.role), []);
      const status = () => page.$eval('#caption', (c) => [c.getAttribute('role'), c.textContent]);
      assert.deepEqual(await status(), ['status', 'The stencil buffer, 1 white and 0 black. The lights are marked.']);
      await click(page, 'Pause');
      // (The stencil view shows no spin: the pause changes nothing in it.)
      await assertTitle(page, `${title} [stencil buffer, lights]`);
      assert.deepEqual(await status(), ['status', 'The stencil buffer, 1 white and 0 black. The lights are marked.']);
      await click(page, 'Cube pass');
      await assertTitle(page, `${title} [cube pass alone, paused, lights]`);
      nodes = await tree();
      assert.deepEqual(['Stencil buffer', 'Cube pass', 'Pause'].map(pressed), [false, true, true]);
      assert.match((await status())[1], /^The cube pass alone\. .* The spin is paused\. /);
    },
  },
  {
    name: 'axe-core finds no WCAG 2.1 A or AA violation on the plain page, the explorer and the ended page',
    async run(t, { page }) {
      await assertNoViolations(page, 'the plain page');
      await click(page, 'Look inside');
      await page.waitForFunction(() => !document.getElementById('keys').hidden);
      await assertNoViolations(page, 'the explorer');
      await escape(page);
      await assertNoViolations(page, 'the ended page');
    },
  },
  {
    name: 'with the focus on each focusable element of the page in turn, the program takes its keys on the picture alone, in the plain page and the explorer',
    async run(t, { page }) {
      const programKeys = [...arrows, ...explorerKeys.filter(([key]) => key !== 'r')];
      const tabbable = async () => {
        await page.evaluate(() => document.activeElement?.blur());
        const seen = [];
        for (let i = 0; i < 40; ++i) {
          await page.keyboard.press('Tab');
          const id = await page.evaluate(() => {
            const e = document.activeElement;
            if (!e || e === document.body) return null;
            if (!e.dataset.tabbed) e.dataset.tabbed = String(Math.random());
            return e.dataset.tabbed;
          });
          if (id === null || seen.includes(id)) break;
          seen.push(id);
        }
        return seen;
      };
      const each = async (what, taken) => {
        const list = await tabbable();
        assert.ok(list.length >= 3, `${what}: ${list.length} focusable elements`);
        for (const id of list) {
          const name = await page.$eval(`[data-tabbed="${id}"]`, (e) => {
            e.focus();
            return e.id || e.getAttribute('aria-label') || e.textContent;
          });
          const onPicture = name === 'canvas';
          const keys = onPicture ? programKeys.filter(([key]) => taken || key.startsWith('Arrow'))
            : [...programKeys, ['Escape', 27]];
          assert.deepEqual(await cancelled(page, keys), expect(keys, onPicture), `${what}, the focus on ${name}`);
        }
        assert.equal(await page.evaluate(() => document.body.dataset.exitStatus), undefined, `${what}: the demo ended`);
      };
      await each('the plain page', false);
      await click(page, 'Look inside');
      await assertTitle(page, title);
      await each('the explorer', true);
    },
  },
  {
    name: 'Lighthouse scores the plain page and the explorer 100 for accessibility',
    only: 'chromium',
    own: true,
    async run(t, { browser, site: { url } }) {
      for (const address of [url, `${url}?explore&view=stencil`]) {
        const { score, failed, warnings } = await lighthouseAccessibility(browser, address);
        t.diagnostic(`${address}: ${score * 100}${warnings.length ? `, ${warnings.join('; ')}` : ''}`);
        assert.deepEqual(failed, [], address);
        assert.equal(score, 1, address);
      }
    },
  },
];
