// The page on a touch screen: the arrow buttons and the explorer's controls
// at each phone size, finger-sized; a tap on the picture; the arrow buttons
// by touch, hold and keyboard against the keys they name.

import assert from 'node:assert/strict';

import { captureAhead } from '../../support/web/pictures.mjs';
import { layout } from './page_checks.mjs';
import {
  animationFrames, assertLayout, assertNoViolations, assertTitle, canvasSize, click, escape,
  explorerLabels, nativeFrame, phone, phones, title, touch,
} from './page_session.mjs';
import { assertSameFlatPicture, assertSamePicture } from './same_picture.mjs';

export const cases = [
  {
    name: 'on touch screens of each phone size: the arrows and the explorer\'s controls beside or below the picture, finger-sized; no axe violation',
    only: 'chromium',
    viewport: { ...phones[0], ...touch },
    async run(t, { page }) {
      // One page through the sizes: the plain page, the explorer, the ended page.
      const each = async (what, check) => {
        for (const size of phones) {
          await page.setViewport({ ...size, ...touch });
          const l = await assertLayout(page, { touchScreen: true, what: `${what} at ${size.width} x ${size.height}` });
          check?.(l);
          await assertNoViolations(page, `${what} at ${size.width} x ${size.height}`);
        }
      };
      await each('the plain page', (l) => assert.deepEqual(l.controls.map((c) => c.name),
        ['Up', 'Left', 'Right', 'Down', 'Licences', 'Look inside', 'Português']));
      const box = (await layout(page)).controls.find((c) => c.name === 'Look inside');
      await page.touchscreen.tap(box.left + box.width / 2, box.top + box.height / 2);
      await page.waitForFunction(() => !document.getElementById('keys').hidden);
      // The caption, the buttons, the arrows, "Licences", "Leave the
      // explorer", the switch to the code, which no phone has room for
      // beside the controls, and the language switch.
      await each('the explorer', (l) => assert.equal(l.controls.length, 1 + explorerLabels.length + 4 + 4));
      await escape(page);
      for (const size of phones) {
        await page.setViewport({ ...size, ...touch });
        await assertNoViolations(page, `the ended page at ${size.width} x ${size.height}`);
      }
    },
  },
  {
    name: 'on a phone, a tap on the picture flips the cell under it',
    only: 'chromium',
    address: '?explore',
    viewport: { ...phone, ...touch },
    async run(t, { page, which }) {
      const [width, height] = await canvasSize(page);
      // The centre of cell (1, 1), in the canvas's pixels from its top-left corner.
      const x = Math.floor(width * 0.15);
      const y = height - Math.ceil(height * 0.15);
      await page.touchscreen.tap(x, y);
      await assertTitle(page, `${title} [mask edited]`);
      await click(page, 'Stencil buffer');
      await assertTitle(page, `${title} [stencil buffer, mask edited]`);
      const { frame, picture } = await captureAhead(page, 4);
      assertSameFlatPicture(picture, nativeFrame(width, height, frame, 0, 0, 's', `${x},${y}`), `${which}-tapped-stencil`);
      // Leaving the explorer resizes nothing on a touch screen, and still
      // gives back the ordinary frame with the program's mask.
      const box = (await layout(page)).controls.find((c) => c.name === 'Leave the explorer');
      await page.touchscreen.tap(box.left + box.width / 2, box.top + box.height / 2);
      await assertTitle(page, title);
      const left = await captureAhead(page, 4);
      assert.deepEqual(await canvasSize(page), [width, height]);
      assertSamePicture(t, left.picture, nativeFrame(width, height, left.frame, 0, 0),
        `${which} frame ${left.frame}, the explorer left`);
    },
  },
  {
    name: 'every arrow button moves the diamond as the key it names, by touch, hold and keyboard; touches raise no errors',
    // Firefox emulates no touch screen: there the page is told it has one,
    // and the buttons are pressed with the mouse.
    viewport: (which) => (which === 'chromium' ? { ...phone, ...touch } : phone),
    beforeLoad: (which) => (which === 'chromium' ? undefined : () => {
      Object.defineProperty(Navigator.prototype, 'maxTouchPoints', { get: () => 5 });
    }),
    async run(t, { page, which }) {
      const tap = which === 'chromium'
        ? (x, y) => page.touchscreen.tap(x, y)
        : (x, y) => page.mouse.click(x, y);
      const [down, up] = which === 'chromium'
        ? [(x, y) => page.touchscreen.touchStart(x, y), () => page.touchscreen.touchEnd()]
        : [async (x, y) => { await page.mouse.move(x, y); await page.mouse.down(); }, () => page.mouse.up()];
      const buttons = Object.fromEntries((await layout(page)).controls.map(
        (c) => [c.name, { x: c.left + c.width / 2, y: c.top + c.height / 2 }]));
      // Taps and a swipe on the picture itself.
      if (which === 'chromium') {
        await page.touchscreen.tap(180, 300);
        await page.touchscreen.touchStart(100, 300);
        await page.touchscreen.touchMove(250, 320);
        await page.touchscreen.touchEnd();
      }
      // Every key event the page delivers, as the program's keyboard handler sees it.
      await page.evaluate(() => {
        window.keyLog = [];
        addEventListener('keydown', (e) => keyLog.push(`${e.key}${e.repeat ? ' again' : ''}`), true);
        addEventListener('keyup', (e) => keyLog.push(`${e.key} up`), true);
      });
      const presses = [['Right', 'ArrowRight', 25], ['Up', 'ArrowUp', 15], ['Left', 'ArrowLeft', 5],
        ['Down', 'ArrowDown', 5]];
      for (const [label, key, count] of presses) {
        for (let i = 0; i < count; ++i) await tap(buttons[label].x, buttons[label].y);
        const taps = await page.evaluate(() => keyLog.splice(0));
        assert.equal(taps.filter((k) => k === key).length, count, `one ${key} per tap on ${label}: ${taps.join(', ')}`);
        // A tap that the machine's load stretched past the repeat delay is a
        // held press, and repeats as one.
        assert.ok(taps.every((k) => k.startsWith(key)), `${label} sent ${taps.join(', ')}`);
        presses.find((p) => p[0] === label).push(taps.filter((k) => k === `${key} again`).length);
      }
      const counted = Object.fromEntries(presses.map(([label, , count, again]) => [label, count + again]));
      // Then Enter on each, focused from the keyboard: a tap each.
      for (const label of ['Right', 'Up', 'Left', 'Down', 'Right']) {
        await page.focus(`#arrows [aria-label="${label}"]`);
        await page.keyboard.press('Enter');
        counted[label] += 1;
      }
      const log = await page.evaluate(() => keyLog.splice(0)
        .filter((k) => k.startsWith('Arrow') && !k.endsWith(' up')));
      assert.deepEqual(log, ['ArrowRight', 'ArrowUp', 'ArrowLeft', 'ArrowDown', 'ArrowRight']);
      const right = counted.Right - counted.Left;
      const upward = counted.Up - counted.Down;
      const [width, height] = await canvasSize(page);
      // Every key is in (the log holds it): four frames on, the lights have
      // followed the diamond. At a spin chosen here, not at whatever spin the
      // taps took long enough to reach: at this size and place, a quarter
      // turn from 64 degrees puts a vertical edge of the cube through a
      // column of pixel centres beside a side face one pixel wide, which
      // SwiftShader and llvmpipe draw on different sides (no neighbour's
      // colour left to match).
      const { frame, picture } = await captureAhead(page, 4, 30, 90);
      assertSamePicture(t, picture, nativeFrame(width, height, frame, right, upward),
        `${which} frame ${frame} at ${width} x ${height}, diamond at (${right / 5}, ${upward / 5})`);
      // A held button repeats like a held key, and stops when let go.
      await down(buttons.Down.x, buttons.Down.y);
      await page.waitForFunction(() => keyLog.filter((k) => k.endsWith('again')).length >= 3,
        { timeout: 5000 });
      await up();
      await page.waitForFunction(() => keyLog.includes('ArrowDown up'), { timeout: 5000 });
      await animationFrames(page, 10);
      const held = await page.evaluate(() => keyLog);
      assert.equal(held[0], 'ArrowDown');
      assert.equal(held.at(-1), 'ArrowDown up', `keys after the release: ${held.join(', ')}`);
      assert.ok(held.slice(1, -1).every((k) => k === 'ArrowDown again'), held.join(', '));
    },
  },
];
