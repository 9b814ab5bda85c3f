// What the browser tests share: the page's words and sizes, a fresh tab of
// the page, the waits on its frames and layout, its controls pressed as a user
// presses them, and the checks that the page says what the native program
// says (its title, caption and address) and lays itself out as it should.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { frameCounter, watch } from '../../support/web/browser.mjs';
import { decode, nativeFrame as referenceFrame } from '../../support/web/pictures.mjs';
import { axeViolations, layout, meets } from './page_checks.mjs';
import { assertSamePicture } from './same_picture.mjs';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const buildDir = path.resolve(process.env.WEB_BUILD || path.join(root, 'build-web'));
export const siteDir = path.join(buildDir, 'site');
export const referenceHelper = path.resolve(
  process.env.WEB_REFERENCE || path.join(root, 'build-debug/tools/web-reference'));
export const pictureDir = path.join(buildDir, 'pictures');
export const title = 'Tópicos em Computação Gráfica - Teste com STENCIL Buffer.';
export const ended = 'The demo has ended. Reload the page to start it again.';
export const touch = { deviceScaleFactor: 1, hasTouch: true, isMobile: true };
// A common phone's viewport. (At 390 x 844 two pixel centres lie exactly on
// the diamond's edge, where SwiftShader and llvmpipe round to different sides.)
export const phone = { width: 360, height: 800 };
// The sizes at which no control may meet the picture: phones both ways up
// (touch screens, in Chromium), and the explorer on a laptop.
export const phones = [{ width: 390, height: 844 }, { width: 844, height: 390 }, phone];
export const laptop = { width: 1280, height: 800 };

// The native program's frame (web-reference): width, height, frame, right,
// up, and in the explorer its keys and the pointer's strokes.
export const nativeFrame = (...args) => referenceFrame(referenceHelper, ...args);

// Keys as the keyboard sends them: [key, keyCode, modifiers].
export const arrows = [['ArrowLeft', 37], ['ArrowUp', 38], ['ArrowRight', 39], ['ArrowDown', 40]];
// (`,` before `.`: to the fifth step and on, past it, to the whole frame again.)
export const explorerKeys = [['s', 83], ['d', 68], ['1', 49], ['2', 50], ['0', 48], [',', 188], ['.', 190],
  ['t', 84], ['m', 77], [' ', 32], ['n', 78], ['l', 76], ['p', 80], ['c', 67], ['v', 86], ['f', 70],
  ['g', 71], ['b', 66], ['h', 72], ['o', 79], ['i', 73], ['w', 87], ['x', 88], ['e', 69], ['r', 82]];
export const browserKeys = [['Tab', 9], ['Tab', 9, { shiftKey: true }], ['F5', 116], ['F11', 122],
  ['Enter', 13], ['F1', 112], ['Backspace', 8], ['Home', 36], ['PageUp', 33],
  ['r', 82, { ctrlKey: true }], ['ArrowLeft', 37, { altKey: true }],
  ['ArrowRight', 39, { ctrlKey: true }], ['ArrowUp', 38, { metaKey: true }],
  ['Escape', 27, { ctrlKey: true }]];
const keyNames = (keys, modifiers = {}) => keys.map(([key, , m]) =>
  Object.keys({ ...modifiers, ...m }).map((k) => k.replace('Key', '+')).join('') + key);
// What cancelled() (page_checks.mjs) gives when each of the keys is `value`.
export const expect = (keys, value) => Object.fromEntries(keyNames(keys).map((k) => [k, value]));

// The explorer's buttons by their labels: the key each names, and the title
// that key gives from the ordinary frame.
export const explorerButtons = [
  { label: 'Stencil buffer', key: 's', shows: ' [stencil buffer]' },
  { label: 'Depth buffer', key: 'd', shows: ' [depth buffer]' },
  { label: 'Cube pass', key: '1', shows: ' [cube pass alone]' },
  { label: 'Square pass', key: '2', shows: ' [square pass alone]' },
  { label: 'Next step', key: '.', shows: ' [step 1]' },
  { label: 'Previous step', key: ',', shows: ' [step 5]' },
  { label: 'No stencil test', key: 't', shows: ' [test off]' },
  { label: 'Mask over frame', key: 'm', shows: ' [outlines]' },
  { label: 'Pause', key: ' ', shows: ' [paused]' },
  { label: 'Lights', key: 'l', shows: ' [lights]' },
  { label: 'Lights as intended', key: 'p', shows: ' [lights as intended]' },
  { label: 'Clear stencil every frame', key: 'e', shows: ' [stencil cleared]' },
];
// The explorer's buttons in their order.
export const explorerLabels = ['Stencil buffer', 'Depth buffer', 'Cube pass', 'Square pass', 'Both',
  'Next step', 'Previous step', 'No stencil test', 'Mask over frame', 'Pause', 'Spin step', 'Lights',
  'Lights as intended', 'Cube pass test: GL_NOTEQUAL', 'Square pass test: GL_EQUAL',
  'Cube pass reference: 1', 'Cube pass mask: 1', 'Square pass reference: 1', 'Square pass mask: 1',
  'Mask operation: GL_REPLACE', 'Mask reference: 1', 'Mask write mask: 255', 'Mask passes: 1',
  'Clear stencil every frame', 'Restore mask', 'Predict', 'Next exercise', 'Previous exercise'];

// A fresh tab at `address`, once the page has drawn its first frames; fails at
// once when the page reports a problem before that.
export async function open(browser, address, viewport = undefined, beforeLoad = undefined) {
  const page = await browser.newPage();
  const problems = watch(page);
  if (viewport) await page.setViewport({ deviceScaleFactor: 1, ...viewport });
  await page.evaluateOnNewDocument(frameCounter);
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.goto(address);
  await Promise.race([
    page.waitForFunction(() => demoFrames.count > 2, { timeout: 30000 }),
    problems.first.then((problem) => { throw new Error(`the page did not start: ${problem}`); }),
  ]);
  return { page, problems };
}

// Waits until the page has had `count` more animation frames: the time in
// which a drawing page draws as many frames.
export async function animationFrames(page, count) {
  const start = await page.evaluate(() => demoFrames.animationFrames);
  await page.waitForFunction((n) => demoFrames.animationFrames >= n, { timeout: 30000 },
    start + count);
}

export const frameCount = (page) => page.evaluate(() => demoFrames.count);
export const canvasSize = (page) => page.$eval('#canvas', (c) => [c.width, c.height]);
// The canvas's drawing buffer and its box on the page.
export const canvasBox = (page) => page.$eval('#canvas', (c) => {
  const { width, height } = c.getBoundingClientRect();
  return [c.width, c.height, width, height];
});
// After a change of the viewport: the page laid out for it and the canvas reshaped.
export const settled = (page, width) => page.waitForFunction((w) => {
  const canvas = document.getElementById('canvas');
  const box = canvas.getBoundingClientRect();
  return window.innerWidth === w && canvas.width === Math.round(box.width * devicePixelRatio) &&
    canvas.height === Math.round(box.height * devicePixelRatio);
}, { timeout: 10000 }, width);
export const search = (page) => page.evaluate(() => window.location.search);

// The mask's cells open in a picture of the stencil view: those whose centre is white.
export function openCells({ width, height, rgb }) {
  let open = 0;
  for (let row = 0; row < 10; ++row) {
    for (let column = 0; column < 10; ++column) {
      const x = Math.floor(((column + 0.5) * width) / 10);
      const y = Math.floor(((row + 0.5) * height) / 10);
      const i = 3 * (y * width + x);
      if (rgb[i] > 200 && rgb[i + 1] > 200 && rgb[i + 2] > 200) open += 1;
    }
  }
  return open;
}

// The page's start: its first frame, lit through the mask's last cell, as
// the native one.
export async function assertStarts(t, page, what) {
  const first = decode(await page.evaluate(() => demoFrames.first));
  assertSamePicture(t, first, nativeFrame(first.width, first.height, 1, 0, 0), what);
}

// A click on cell (5, 5), closed in the program's mask, in a 500 x 500 window.
const flipInNative = '275,225';

// What the native program says in a state: its title, caption and address
// once it has applied the page's address (web-reference --words), once per
// state.
const nativeSays = new Map();
function nativeWords(address, pointer) {
  const asked = JSON.stringify([address, pointer]);
  if (!nativeSays.has(asked)) {
    const file = path.join(os.tmpdir(), `web-reference-words-${process.pid}.txt`);
    execFileSync(referenceHelper, ['--words', file, address, ...(pointer ? [pointer] : [])],
      { stdio: ['ignore', 'ignore', 'inherit'], timeout: 60000 });
    const [said, caption, words] = fs.readFileSync(file, 'utf8').split('\n');
    fs.rmSync(file);
    nativeSays.set(asked, { title: said, caption, address: words ? words.split('&') : [] });
  }
  return nativeSays.get(asked);
}

// In the explorer the page shows what the native program says in the state
// the program's typed export gives (Module.explorerState(): ids, not words):
// the title, the caption and the address's words (after the site's own) of
// the native program in the state of the page's address, each control's
// aria-pressed or label as its row in the export has it.
async function assertPageFollows(page, what = '') {
  const shown = await page.evaluate(() => ({
    title: document.title, search: window.location.search,
    on: document.getElementById('look-inside').getAttribute('aria-pressed') === 'true',
    caption: document.getElementById('caption').textContent,
    buttons: [...document.querySelectorAll('#keys button')].map((b) =>
      [b.dataset.key, b.dataset.label, b.getAttribute('aria-pressed'), b.textContent]),
    // (The page's globals: Emscripten's runtime.)
    state: !window.ABORT && window.Module?.explorerState ? window.Module.explorerState() : null,
  }));
  if (!shown.on || !shown.state) return;
  const at = `${what ? `${what}: ` : ''}${shown.title}`;
  const words = shown.search.slice(1).split('&');
  assert.ok(words.includes('explore'), `${at}: the address ${shown.search} has no explore`);
  const after = words.slice(words.indexOf('explore') + 1);
  assert.deepEqual(after, shown.state.address, `${at}: the address ${shown.search} and the state's`);
  const native = nativeWords(`?${after.join('&')}`, shown.state.edited ? flipInNative : undefined);
  assert.equal(native.title, shown.title, `${at}: the native title at ${shown.search}`);
  assert.deepEqual(after, native.address, `${at}: the explorer's words in the address ${shown.search}`);
  assert.equal(shown.caption, native.caption, `${at}: the caption`);
  const controls = new Map(shown.state.controls.map((control) => [control.key, control]));
  for (const [key, label, ariaPressed, text] of shown.buttons) {
    const control = controls.get(key);
    if (control && 'value' in control) {
      assert.equal(text, `${label}: ${control.value}`, `${at}: the label of the button of ${control.id}`);
    }
    const wanted = control && 'pressed' in control ? String(control.pressed) : null;
    assert.equal(ariaPressed, wanted, `${at}: the aria-pressed of the button of ${JSON.stringify(key)}`);
  }
}

// A key is handled between two frames: a title that never comes is a fault,
// soon. In the explorer, the page's buttons, address and caption follow it.
export async function assertTitle(page, wanted) {
  try {
    await page.waitForFunction((w) => document.title === w, { timeout: 5000 }, wanted);
  } catch {
    assert.equal(await page.evaluate(() => document.title), wanted, 'the title');
  }
  await assertPageFollows(page);
}

// A button by its name, scrolled into its panel's view first, as a user does.
export const click = (page, label) => page.$$eval('#controls button', (list, name) => {
  const button = list.find((b) => (b.getAttribute('aria-label') || b.textContent) === name);
  if (!button) throw new Error(`no button ${name}`);
  button.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  const r = button.getBoundingClientRect();
  return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
}, label).then(({ x, y }) => page.mouse.click(x, y));

// The layout at this size: the canvas reshaped to its place, no control on
// it (the corner group alone may stand over the plain desktop page's corner,
// which holds no cell), none cut off by the viewport's edge (those of the
// panel cut by the panel alone, which then shows that it scrolls), the page
// itself never scrolling, every control of a touch screen a finger's size.
export async function assertLayout(page, { corner, touchScreen, what }) {
  // A new layout reaches the program as a resize, at the next frame.
  await page.waitForFunction(() => {
    const canvas = document.getElementById('canvas');
    const { width, height } = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio;
    return canvas.width === Math.round(width * ratio) && canvas.height === Math.round(height * ratio);
  }, { timeout: 5000 }).catch(() => {});
  const l = await layout(page);
  assert.deepEqual(l.size, [Math.round(l.canvas.width * l.ratio), Math.round(l.canvas.height * l.ratio)],
    `${what}: the canvas's buffer is not its size on the page`);
  const [vw, vh] = l.viewport;
  const inside = (b) => b.left >= 0 && b.top >= 0 && b.right <= vw + 0.5 && b.bottom <= vh + 0.5;
  assert.ok(!l.pageScrolls, `${what}: the page itself scrolls`);
  for (const [shown, mark, name] of [[l.panel, l.hint, 'panel'], [l.code, l.codeHint, 'code panel']]) {
    if (!shown) continue;
    assert.ok(inside(shown), `${what}: the ${name} is cut off by the viewport`);
    assert.ok(!meets(shown, l.canvas), `${what}: the ${name} meets the picture`);
    if (shown.more) {
      assert.ok(mark && mark.width > 0 && !meets(mark, l.canvas) && mark.left >= shown.left - 0.5 &&
        mark.right <= shown.right + 0.5 && mark.top >= shown.top - 0.5 && mark.bottom <= shown.bottom + 0.5,
      `${what}: the ${name} holds more than it shows and does not say so`);
    }
  }
  for (const c of l.controls) {
    if (c.width === 0 || c.height === 0) continue;  // scrolled out of its panel's view
    assert.ok(inside(c.inPanel ? c : c.whole), `${what}: ${c.name} is cut off by the viewport's edge`);
    if (corner) {
      assert.ok(c.bottom <= l.canvas.top + l.canvas.height / 10,
        `${what}: ${c.name} reaches below the picture's top tenth`);
    } else {
      assert.ok(!meets(c, l.canvas), `${what}: ${c.name} at ${c.left},${c.top} ${c.width}x${c.height} meets the picture`);
    }
    if (touchScreen && !c.caption) {
      assert.ok(c.whole.width >= 44 && c.whole.height >= 44, `${what}: ${c.name} is ${c.whole.width} x ${c.whole.height}`);
    }
  }
  return l;
}

export async function assertNoViolations(page, what) {
  assert.deepEqual(await axeViolations(page), [], `${what}: axe-core's WCAG 2.1 A and AA rules`);
}

// Escape, with the focus on the demo: the page's note once the program has ended.
export async function escape(page) {
  await page.focus('#canvas');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => document.body.dataset.exitStatus !== undefined,
    { timeout: 10000 });
}
