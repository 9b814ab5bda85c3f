// A browser case as rows: each row is what a learner does, then what the page
// must show after it, and play() runs them in order on the case's tab.
//
//   await play(t, c, [
//     { click: 'Cube pass', title: ' [cube pass alone]', picture: { like: 'same', keys: '1' } },
//     { keys: '0', title: '' },
//   ], { right: 11, up: 6 });
//
// A row does one of (in this order, any it names):
//   do: async (c) => ...   anything else (c is the case's { t, which, browser, page, ... });
//   click: 'Label'         the control of that name, scrolled into view, clicked;
//   keys: 'sl' or ['ArrowRight', ...]   the keys pressed with the focus on the
//                          picture (focus: null presses them where the focus is);
// and checks any of:
//   title: ' [stencil buffer]'  the page's title after the program's (waited for;
//                          in the explorer the buttons, caption and address must
//                          then say what the native program says in that state);
//   address: '?explore' or /regex/   window.location.search;
//   caption: 'text' or /regex/       the caption's text;
//   picture: { like, keys, pointer, right, up, frame, ahead, angle, size, what }
//                          a frame captured `ahead` frames on (4 unless given;
//                          with `angle`, the first that shows the spin so),
//                          against the native frame of the same number (or
//                          `frame`), of the canvas's size (or `size`, which the
//                          picture must have), the diamond moved `right` and
//                          `up`, after the explorer's `keys` and the pointer's
//                          strokes: `like` 'same' (the cells exactly, the lit
//                          parts within rounding), 'alike' (any picture within
//                          rounding) or 'flat' (every pixel exactly);
//   then: async (c, shot) => ...   more checks, with the picture's
//                          { frame, picture, native, result }.
// The third argument holds defaults for every row's picture (say, right and up).

import assert from 'node:assert/strict';

import { captureAhead } from '../../support/web/pictures.mjs';
import { assertTitle, canvasSize, click, nativeFrame, title } from './page_session.mjs';
import { assertAlike, assertSameFlatPicture, assertSamePicture } from './same_picture.mjs';

const matches = (got, wanted, what) => (wanted instanceof RegExp
  ? assert.match(got, wanted, what) : assert.equal(got, wanted, what));

// The row's picture against the native one.
async function shoot(c, picture) {
  const { t, page, which } = c;
  const { like, keys, pointer, right = 0, up = 0, ahead = 4, angle, size, what = '' } = picture;
  const shot = await captureAhead(page, ahead, angle);
  const [width, height] = size || await canvasSize(page);
  if (size) assert.deepEqual([shot.picture.width, shot.picture.height], size, 'the picture\'s size');
  const frame = picture.frame ?? shot.frame;
  const native = nativeFrame(width, height, frame, right, up, keys, pointer);
  const named = `${which} frame ${frame} at ${width} x ${height}${what ? `, ${what}` : ''}`;
  let result;
  if (like === 'same') result = assertSamePicture(t, shot.picture, native, named);
  else if (like === 'alike') assertAlike(t, shot.picture, native, named);
  else if (like === 'flat') assertSameFlatPicture(shot.picture, native, named);
  else throw new Error(`a row's picture is like 'same', 'alike' or 'flat', not ${like}`);
  return { ...shot, native, result };
}

export async function play(t, c, rows, defaults = {}) {
  const { page } = c;
  const context = { ...c, t };
  for (const row of rows) {
    if (row.do) await row.do(context);
    if (row.click !== undefined) await click(page, row.click);
    if (row.keys !== undefined) {
      if (row.focus !== null) await page.focus(row.focus || '#canvas');
      for (const key of row.keys) await page.keyboard.press(key);
    }
    if (row.title !== undefined) await assertTitle(page, title + row.title);
    if (row.address !== undefined) {
      matches(await page.evaluate(() => window.location.search), row.address, 'the address');
    }
    if (row.caption !== undefined) {
      matches(await page.$eval('#caption', (e) => e.textContent), row.caption, 'the caption');
    }
    const shot = row.picture ? await shoot(context, { ...defaults, ...row.picture }) : undefined;
    if (row.then) await row.then(context, shot);
  }
}
