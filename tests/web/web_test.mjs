// The web page in Debian's headless Chromium (WebGL on SwiftShader) and
// Firefox (WebGL on Mesa's llvmpipe), driven through the DevTools protocol and
// WebDriver BiDi by puppeteer-core and compared with the native program's own
// frames; the page as its users meet it: keyboard only, through a screen
// reader's tree, at desktop and phone sizes, from disk, on a course site and
// in a course page's frame.
//
// Every case is an entry of the table below and opens the page afresh in its
// own tab, so that none depends on what another left; the tabs of one
// browser take turns in one browser instance, the two browsers side by side.
//
// Needs: the web build (WEB_BUILD, default build-web/, the page in its site/),
// the native reference helper (WEB_REFERENCE, default
// build-debug/tools/web-reference) and an X display for it, chromium and
// firefox-esr on PATH (or CHROMIUM, FIREFOX), python3 and ImageMagick.

import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { serve } from '../../scripts/serve.mjs';
import { browsers, frameCounter, launch, watch } from '../../support/web/browser.mjs';
import {
  captureAhead, decode, nativeFrame as referenceFrame, readCanvas, readPicture,
} from '../../support/web/pictures.mjs';
import { axeViolations, cancelled, layout, lighthouseAccessibility, meets } from './page_checks.mjs';
import {
  assertAlike, assertSameFlatPicture, assertSamePicture, keepPicturesIn, savePicture,
} from './same_picture.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const buildDir = path.resolve(process.env.WEB_BUILD || path.join(root, 'build-web'));
const siteDir = path.join(buildDir, 'site');
const referenceHelper = path.resolve(
  process.env.WEB_REFERENCE || path.join(root, 'build-debug/tools/web-reference'));
const pictureDir = path.join(buildDir, 'pictures');
keepPicturesIn(pictureDir);
const title = 'Tópicos em Computação Gráfica - Teste com STENCIL Buffer.';
const noWebGL = 'This demo needs WebGL with a stencil buffer, and this browser does not offer it.';
const ended = 'The demo has ended. Reload the page to start it again.';
const names = { chromium: 'Chromium', firefox: 'Firefox' };
const touch = { deviceScaleFactor: 1, hasTouch: true, isMobile: true };
// A common phone's viewport. (At 390 x 844 two pixel centres lie exactly on
// the diamond's edge, where SwiftShader and llvmpipe round to different sides.)
const phone = { width: 360, height: 800 };
// The sizes at which no control may meet the picture: phones both ways up
// (touch screens, in Chromium), and the explorer on a laptop.
const phones = [{ width: 390, height: 844 }, { width: 844, height: 390 }, phone];
const laptop = { width: 1280, height: 800 };

const nativeFrame = (...args) => referenceFrame(referenceHelper, ...args);

// Keys as the keyboard sends them: [key, keyCode, modifiers].
const arrows = [['ArrowLeft', 37], ['ArrowUp', 38], ['ArrowRight', 39], ['ArrowDown', 40]];
// (`,` before `.`: to the fifth step and on, past it, to the whole frame again.)
const explorerKeys = [['s', 83], ['d', 68], ['1', 49], ['2', 50], ['0', 48], [',', 188], ['.', 190],
  ['t', 84], ['m', 77], [' ', 32], ['n', 78], ['l', 76], ['p', 80], ['c', 67], ['v', 86], ['e', 69],
  ['r', 82]];
const browserKeys = [['Tab', 9], ['Tab', 9, { shiftKey: true }], ['F5', 116], ['F11', 122],
  ['Enter', 13], ['F1', 112], ['Backspace', 8], ['Home', 36], ['PageUp', 33],
  ['r', 82, { ctrlKey: true }], ['ArrowLeft', 37, { altKey: true }],
  ['ArrowRight', 39, { ctrlKey: true }], ['ArrowUp', 38, { metaKey: true }],
  ['Escape', 27, { ctrlKey: true }]];
const keyNames = (keys, modifiers = {}) => keys.map(([key, , m]) =>
  Object.keys({ ...modifiers, ...m }).map((k) => k.replace('Key', '+')).join('') + key);
const expect = (keys, value) => Object.fromEntries(keyNames(keys).map((k) => [k, value]));

// The explorer's buttons by their labels: the key each names, and the title
// that key gives from the ordinary frame.
const explorerButtons = [
  { label: 'Stencil buffer', key: 's', shows: ' [stencil buffer]' },
  { label: 'Depth buffer', key: 'd', shows: ' [depth buffer]' },
  { label: 'Cube pass', key: '1', shows: ' [cube pass alone]' },
  { label: 'Square pass', key: '2', shows: ' [square pass alone]' },
  { label: 'Next step', key: '.', shows: ' [step 1 of 5: the clear]' },
  { label: 'Previous step', key: ',', shows: ' [step 5 of 5: the square pass]' },
  { label: 'No stencil test', key: 't', shows: ' [stencil test off]' },
  { label: 'Mask over frame', key: 'm', shows: ' [mask shown]' },
  { label: 'Pause', key: ' ', shows: ' [paused]' },
  { label: 'Lights', key: 'l', shows: ' [lights]' },
  { label: 'Lights as intended', key: 'p', shows: ' [lights as intended]' },
  { label: 'Clear stencil every frame', key: 'e', shows: ' [stencil cleared every frame]' },
];
// The explorer's buttons in their order.
const explorerLabels = ['Stencil buffer', 'Depth buffer', 'Cube pass', 'Square pass', 'Both',
  'Next step', 'Previous step', 'No stencil test', 'Mask over frame', 'Pause', 'Spin step', 'Lights',
  'Lights as intended', 'Cube pass test: GL_NOTEQUAL', 'Square pass test: GL_EQUAL',
  'Clear stencil every frame', 'Restore mask'];

async function open(browser, address, viewport = undefined, beforeLoad = undefined) {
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
async function animationFrames(page, count) {
  const start = await page.evaluate(() => demoFrames.animationFrames);
  await page.waitForFunction((n) => demoFrames.animationFrames >= n, { timeout: 30000 },
    start + count);
}

const frameCount = (page) => page.evaluate(() => demoFrames.count);
const canvasSize = (page) => page.$eval('#canvas', (c) => [c.width, c.height]);
// The canvas's drawing buffer and its box on the page.
const canvasBox = (page) => page.$eval('#canvas', (c) => {
  const { width, height } = c.getBoundingClientRect();
  return [c.width, c.height, width, height];
});
// After a change of the viewport: the page laid out for it and the canvas reshaped.
const settled = (page, width) => page.waitForFunction((w) => {
  const canvas = document.getElementById('canvas');
  const box = canvas.getBoundingClientRect();
  return window.innerWidth === w && canvas.width === Math.round(box.width * devicePixelRatio) &&
    canvas.height === Math.round(box.height * devicePixelRatio);
}, { timeout: 10000 }, width);

// The mask's cells open in a picture of the stencil view: those whose centre is white.
function openCells({ width, height, rgb }) {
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
async function assertStarts(t, page, what) {
  const first = decode(await page.evaluate(() => demoFrames.first));
  assertSamePicture(t, first, nativeFrame(first.width, first.height, 1, 0, 0), what);
}

// The explorer's state as the title gives it (the program's own words): the
// view, the passes' comparisons, the step and the switches. From it, the
// keys (and the click) that give that state from the start, and what each
// of the page's controls must show in it.
const titleViews = { 'stencil buffer': 's', 'depth buffer': 'd', 'cube pass alone': '1',
  'square pass alone': '2' };
const titleSwitches = { 'stencil cleared every frame': 'e', 'stencil test off': 't', 'mask shown': 'm',
  lights: 'l', 'lights as intended': 'p' };
// GL's eight in its order, and each pass's own: `c` and `v` step through them.
const comparisons = ['GL_NEVER', 'GL_LESS', 'GL_EQUAL', 'GL_LEQUAL', 'GL_GREATER', 'GL_NOTEQUAL',
  'GL_GEQUAL', 'GL_ALWAYS'];
const programsTests = { c: 'GL_NOTEQUAL', v: 'GL_EQUAL' };
const presses = (key, from, to) =>
  key.repeat((comparisons.indexOf(to) - comparisons.indexOf(from) + comparisons.length) % comparisons.length);
// A click on cell (5, 5), closed in the program's mask, in a 500 x 500 window.
const flipInNative = '275,225';

function stateOfTitle(title) {
  const inBrackets = title.match(/ \[(.*)\]$/);
  const state = { view: '0', switches: new Set(), tests: { ...programsTests }, step: 0,
    paused: false, spinOn: false, edited: false };
  for (const word of inBrackets ? inBrackets[1].split(', ') : []) {
    const test = word.match(/^(cube|square) pass test (GL_[A-Z]+)$/);
    const step = word.match(/^step (\d+) of 5: /);
    if (titleViews[word]) state.view = titleViews[word];
    else if (titleSwitches[word]) state.switches.add(titleSwitches[word]);
    else if (test) state.tests[test[1] === 'cube' ? 'c' : 'v'] = test[2];
    else if (step) state.step = Number(step[1]);
    else if (word === 'paused') state.paused = true;
    else if (word === 'spin on') state.spinOn = true;
    else if (word === 'mask edited') state.edited = true;
  }
  // Stepping holds the spin; the title says so only when it is let go.
  state.paused ||= state.step > 0 && !state.spinOn;
  const keys = [state.view === '0' ? '' : state.view, presses('c', programsTests.c, state.tests.c),
    presses('v', programsTests.v, state.tests.v), ...state.switches, '.'.repeat(state.step),
    state.paused !== (state.step > 0) ? ' ' : ''].join('');
  return { ...state, keys };
}

// What the native program says in a state: its title, caption and address
// after the keys (web-reference --words), once per state.
const nativeSays = new Map();
function nativeWords(keys, pointer) {
  const asked = JSON.stringify([keys, pointer]);
  if (!nativeSays.has(asked)) {
    const file = path.join(os.tmpdir(), `web-reference-words-${process.pid}.txt`);
    execFileSync(referenceHelper, ['--words', file, keys, ...(pointer ? [pointer] : [])],
      { stdio: ['ignore', 'ignore', 'inherit'], timeout: 60000 });
    const [title, caption, address] = fs.readFileSync(file, 'utf8').split('\n');
    fs.rmSync(file);
    nativeSays.set(asked, { title, caption, address: address ? address.split('&') : [] });
  }
  return nativeSays.get(asked);
}

// In the explorer the page shows what the native program says in the state
// its title names: the caption, the address's words (after the site's own
// and before the diamond and the spin, which is there while paused), each
// toggle's aria-pressed and each comparison's control's label.
async function assertPageFollows(page, what = '') {
  const shown = await page.evaluate(() => ({
    title: document.title, search: window.location.search,
    on: document.getElementById('look-inside').getAttribute('aria-pressed') === 'true',
    caption: document.getElementById('caption').textContent,
    buttons: [...document.querySelectorAll('#keys button')].map((b) =>
      [b.dataset.key, b.getAttribute('aria-pressed'), b.textContent]),
  }));
  if (!shown.on) return;
  const at = `${what ? `${what}: ` : ''}${shown.title}`;
  const state = stateOfTitle(shown.title);
  const native = nativeWords(state.keys, state.edited ? flipInNative : undefined);
  assert.equal(native.title, shown.title, `${at}: the native title after ${JSON.stringify(state.keys)}`);
  const pressed = { ...Object.fromEntries(['s', 'd', '1', '2', '0'].map((k) => [k, state.view === k])),
    ...Object.fromEntries(Object.values(titleSwitches).map((k) => [k, state.switches.has(k)])),
    ' ': state.paused };
  for (const [key, ariaPressed, label] of shown.buttons) {
    if (key in state.tests) {
      const pass = key === 'c' ? 'Cube' : 'Square';
      assert.equal(label, `${pass} pass test: ${state.tests[key]}`, `${at}: the label of the button of ${key}`);
    }
    const wanted = key in pressed ? String(pressed[key]) : null;
    assert.equal(ariaPressed, wanted, `${at}: the aria-pressed of the button of ${JSON.stringify(key)}`);
  }
  const words = shown.search.slice(1).split('&');
  assert.ok(words.includes('explore'), `${at}: the address ${shown.search} has no explore`);
  const after = words.slice(words.indexOf('explore') + 1);
  assert.deepEqual(after.filter((w) => !/^(diamond|spin)=/.test(w)), native.address,
    `${at}: the explorer's words in the address ${shown.search}`);
  assert.equal(after.some((w) => w.startsWith('spin=')), state.paused, `${at}: the spin in the address ${shown.search}`);
  assert.equal(shown.caption, native.caption, `${at}: the caption`);
}

// A key is handled between two frames: a title that never comes is a fault,
// soon. In the explorer, the page's buttons, address and caption follow it.
async function assertTitle(page, wanted) {
  try {
    await page.waitForFunction((w) => document.title === w, { timeout: 5000 }, wanted);
  } catch {
    assert.equal(await page.evaluate(() => document.title), wanted, 'the title');
  }
  await assertPageFollows(page);
}

// A button by its name, scrolled into its panel's view first, as a user does.
const click = (page, label) => page.$$eval('#controls button', (list, name) => {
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
async function assertLayout(page, { corner, touchScreen, what }) {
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

async function assertNoViolations(page, what) {
  assert.deepEqual(await axeViolations(page), [], `${what}: axe-core's WCAG 2.1 A and AA rules`);
}

// Escape, with the focus on the demo: the page's note once the program has ended.
async function escape(page) {
  await page.focus('#canvas');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => document.body.dataset.exitStatus !== undefined,
    { timeout: 10000 });
}

// A plain static server (Python's), serving DIR; resolves with its port.
function staticServer(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
      '--directory', dir], { stdio: ['ignore', 'pipe', 'ignore'] });
    server.once('error', reject);
    server.stdout.on('data', (data) => {
      const port = String(data).match(/port (\d+)/);
      if (port) resolve({ port: Number(port[1]), stop: () => server.kill() });
    });
  });
}

let server;
let url;
let copies;
let course;

// A course's page with the demo in a frame, between two links of its own: the
// frame is the README's snippet, so that what it offers teachers is tested.
const snippet = fs.readFileSync(path.join(root, 'README.md'), 'utf8').match(/<iframe [^\n]*<\/iframe>/)[0];
const lesson = `<!doctype html><html lang="en"><head><meta charset="utf-8"><title>Lesson 7</title>
<link rel="icon" href="data:,"></head>
<body><main><h1>Lesson 7: the stencil buffer</h1><p><a id="before" href="#before">Before the demo</a></p>
${snippet}
<p><a id="after" href="#after">After the demo</a></p></main></body></html>`;

before(async () => {
  fs.rmSync(pictureDir, { recursive: true, force: true });
  server = await serve(siteDir, 0);
  url = `http://127.0.0.1:${server.address().port}/`;
  // The site folder copied as a learner copies it, and as a teacher puts it
  // under a course's pages.
  copies = fs.mkdtempSync(path.join(os.tmpdir(), 'stencil-site-'));
  fs.cpSync(siteDir, path.join(copies, 'copied'), { recursive: true });
  fs.cpSync(siteDir, path.join(copies, 'course/graphics/stencil-demo'), { recursive: true });
  fs.writeFileSync(path.join(copies, 'course/graphics/lesson.html'), lesson);
  course = await staticServer(copies);
});

after(() => {
  server?.close();
  course?.stop();
  if (copies) fs.rmSync(copies, { recursive: true, force: true });
});

test('the server answers HEAD with the page\'s headers and no body', async () => {
  const response = await fetch(url, { method: 'HEAD' });
  assert.equal(response.status, 200);
  assert.equal(Number(response.headers.get('content-length')),
    fs.statSync(path.join(siteDir, 'index.html')).size);
  assert.equal((await response.arrayBuffer()).byteLength, 0);
});

// Every file of the site folder, text as UTF-8 plain text, and nothing
// outside it however the path climbs.
test('the server serves every file of the site folder and nothing outside it', async () => {
  const { port } = server.address();
  const get = (requestPath) => new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: requestPath }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode,
        type: response.headers['content-type'], body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
  for (const name of fs.readdirSync(siteDir)) {
    const got = await get(`/${name}`);
    assert.equal(got.status, 200, name);
    assert.ok(got.body.equals(fs.readFileSync(path.join(siteDir, name))), name);
    if (name.endsWith('.txt')) assert.equal(got.type, 'text/plain; charset=utf-8', name);
  }
  // The build folder around the site holds CMakeCache.txt.
  assert.ok(fs.existsSync(path.join(buildDir, 'CMakeCache.txt')));
  for (const outside of ['/../CMakeCache.txt', '/%2e%2e/CMakeCache.txt', '/..%2fCMakeCache.txt',
    '/..%5cCMakeCache.txt', '/%2e%2e%2f%2e%2e%2fetc%2fpasswd', `/${encodeURIComponent(path.join(buildDir, 'CMakeCache.txt'))}`,
    '/missing.txt']) {
    assert.equal((await get(outside)).status, 404, outside);
  }
});

// The page's size: within the budget docs/web.md states (a course site may
// have a quota), and about the size it gives (a tenth of a KB either way is
// no change; a fifth of the size is).
test('the page is within the size docs/web.md gives it, and about the size it says', () => {
  const doc = fs.readFileSync(path.join(root, 'docs/web.md'), 'utf8').replace(/\s+/g, ' ');
  const said = doc.match(/`index\.html`, about (\d+) KB \(the tests hold it within (\d+) KB/);
  assert.ok(said, 'docs/web.md gives no size and budget of `index.html`');
  const [about, budget] = [Number(said[1]) * 1000, Number(said[2]) * 1000];
  const size = fs.statSync(path.join(siteDir, 'index.html')).size;
  assert.ok(size <= budget, `index.html is ${size} bytes, over its budget of ${budget}`);
  assert.ok(Math.abs(size - about) <= size / 5,
    `index.html is ${size} bytes, not about ${about} as docs/web.md says`);
});

// The cases. Each has a name and run(t, c), where c holds which (the
// browser's name), browser, and, unless it opens its own (own: true), page
// and problems of a fresh tab at `address` (after url) in `viewport`; the
// tab's problems must stay none. `only` names the one browser a case needs.
const cases = [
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
      assert.deepEqual(l.controls.map((c) => c.name), ['Licences', 'Look inside']);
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
    async run(t, { page, which }) {
      for (let i = 0; i < 25; ++i) await page.keyboard.press('ArrowRight');
      for (let i = 0; i < 15; ++i) await page.keyboard.press('ArrowUp');
      // The README's pair of pictures: the spinning cube turned to show its lit faces.
      const { frame, picture } = await captureAhead(page, 40, 30);
      const native = nativeFrame(500, 500, frame, 25, 15);
      const r = assertSamePicture(t, picture, native, `${which} frame ${frame}, diamond at (5, 3)`);
      assert.ok(r.diamondPixels > 4000, `${r.diamondPixels} diamond pixels`);
      if (which === 'chromium') {
        // The pair in the README is this frame, made by scripts/figures.
        for (const [fresh, file] of [[picture, 'browser-chromium'], [native, 'browser-native']]) {
          const kept = readPicture(path.join(root, 'docs', `${file}.png`));
          if (!kept.rgb.equals(fresh.rgb)) savePicture(fresh, file);
          assert.ok(kept.rgb.equals(fresh.rgb),
            `docs/${file}.png is not this frame (run scripts/figures; the fresh one is in ${pictureDir})`);
        }
      }
    },
  },
  {
    name: 'other keys change nothing and keep their browser meaning; the program\'s own are cancelled',
    async run(t, { page, which }) {
      const before = await frameCount(page);
      for (const key of ['q', 'Q', 'a', 'z', ' ', 'Enter', 'Backspace', 'Delete', 'F1',
        'F12', 'Home', 'End', 'PageUp', 'Insert', 'Shift', 'Control', 'Alt', 's', 'l', '1']) {
        await page.keyboard.press(key);
      }
      const { frame, picture } = await captureAhead(page);
      assert.ok(frame > before + 2, 'it stopped drawing');
      assertSamePicture(t, picture, nativeFrame(500, 500, frame, 0, 0), `${which} frame ${frame}`);
      // On the page's body; the explorer's keys are browser keys until it starts.
      assert.deepEqual(await cancelled(page, [...browserKeys, ...explorerKeys]),
        { ...expect(browserKeys, false), ...expect(explorerKeys, false) });
      assert.deepEqual(await cancelled(page, arrows), expect(arrows, true));
    },
  },
  {
    name: 'a change of density alone gives a canvas of the new device size and its mask',
    async run(t, { page, which }) {
      await page.setViewport({ width: 500, height: 500, deviceScaleFactor: 2 });
      await page.waitForFunction(() => document.getElementById('canvas').width === 1000,
        { timeout: 10000 });
      const { frame, picture } = await captureAhead(page);
      assert.deepEqual([picture.width, picture.height], [1000, 1000]);
      assertSamePicture(t, picture, nativeFrame(1000, 1000, frame, 0, 0),
        `${which} frame ${frame} at 1000 x 1000 device pixels`);
    },
  },
  {
    name: 'a resize to 1000 x 500 reshapes the canvas and rebuilds the mask',
    async run(t, { page, which }) {
      await page.setViewport({ width: 1000, height: 500, deviceScaleFactor: 1 });
      await page.waitForFunction(() => document.getElementById('canvas').height === 500);
      const { frame, picture } = await captureAhead(page);
      assert.deepEqual([picture.width, picture.height], [1000, 500]);
      assertSamePicture(t, picture, nativeFrame(1000, 500, frame, 0, 0), `${which} frame ${frame} at 1000 x 500`);
    },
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
      await escape(page);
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
      const stops = ['panel-switch', ...explorerLabels];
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
      for (let i = 0; i < 4; ++i) await shiftTab();
      assert.equal((await focused()).name, 'canvas');
      // (Each taken key acts: the arrows come back, the views end at both.)
      assert.deepEqual(await cancelled(page, [...arrows, ...explorerKeys]),
        { ...expect(arrows, true), ...expect(explorerKeys, true) });
      await assertTitle(page, `${title} [stencil test off, mask shown, paused, lights, lights as intended]`);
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
          false, undefined, undefined, false, undefined]);
      assert.equal(nodes.find((n) => n.role === 'button' && n.name === 'Leave the explorer')?.pressed, true);
      // The name in its own language, and the description once, as the picture's.
      assert.deepEqual(await page.$eval('#canvas', (c) => {
        const name = document.getElementById(c.getAttribute('aria-labelledby'));
        return [name?.lang, name?.textContent];
      }), ['pt-BR', title]);
      assert.deepEqual(nodes.filter((n) => n !== picture && /Two lit cubes/.test(`${n.name} ${n.description || ''}`))
        .map((n) => n.role), []);
      const status = () => page.$eval('#caption', (c) => [c.getAttribute('role'), c.textContent]);
      assert.deepEqual(await status(), ['status', 'The stencil buffer: 1 white, 0 black; the lights marked.']);
      await click(page, 'Pause');
      await assertTitle(page, `${title} [stencil buffer, paused, lights]`);
      assert.deepEqual(await status(), ['status',
        'The stencil buffer: 1 white, 0 black; the spin paused and the lights marked.']);
      await click(page, 'Cube pass');
      await assertTitle(page, `${title} [cube pass alone, paused, lights]`);
      nodes = await tree();
      assert.deepEqual(['Stencil buffer', 'Cube pass', 'Pause'].map(pressed), [false, true, true]);
      assert.match((await status())[1], /^The cube pass alone: /);
    },
  },
  {
    name: 'every explorer button has the effect of the key it names, each view as the native one; the titles whole',
    address: '?explore',
    async run(t, { page, which }) {
      const [width, height] = await canvasSize(page);
      const key = async (k, shows) => {
        await page.focus('#canvas');
        await page.keyboard.press(k);
        await assertTitle(page, title + shows);
      };
      // Light 1's marker between the cells: the diamond at (2.2, 1.2).
      await page.focus('#canvas');
      for (let i = 0; i < 11; ++i) await page.keyboard.press('ArrowRight');
      for (let i = 0; i < 6; ++i) await page.keyboard.press('ArrowUp');
      await click(page, 'Lights');
      await assertTitle(page, `${title} [lights]`);
      let { frame, picture } = await captureAhead(page, 4);
      assertAlike(t, picture, nativeFrame(width, height, frame, 11, 6, 'l'), `${which} frame ${frame}, lights`);
      await key('l', '');
      // The views, before any pause holds the spin back from the native one's.
      await click(page, 'Cube pass');
      await assertTitle(page, `${title} [cube pass alone]`);
      ({ frame, picture } = await captureAhead(page, 4));
      assertSamePicture(t, picture, nativeFrame(width, height, frame, 11, 6, '1'), `${which} frame ${frame}, cube pass`);
      await key('0', '');
      await click(page, 'Stencil buffer');
      await assertTitle(page, `${title} [stencil buffer]`);
      ({ frame, picture } = await captureAhead(page, 4));
      assertSameFlatPicture(picture, nativeFrame(width, height, frame, 11, 6, 's'), `${which}-stencil-view`);
      await key('s', '');
      await click(page, 'Square pass');
      await assertTitle(page, `${title} [square pass alone]`);
      ({ frame, picture } = await captureAhead(page, 4));
      assertAlike(t, picture, nativeFrame(width, height, frame, 11, 6, '2'), `${which} frame ${frame}, square pass`);
      await key('0', '');
      await key('1', ' [cube pass alone]');
      await click(page, 'Both');
      await assertTitle(page, title);
      // Restore mask: the cells a click flipped written again.
      const box = (await layout(page)).canvas;
      await page.mouse.click(box.left + box.width * 0.45, box.top + box.height * 0.55);
      await assertTitle(page, `${title} [mask edited]`);
      await click(page, 'Restore mask');
      await assertTitle(page, title);
      // Each switch and view from the ordinary frame, and the key it names back.
      for (const { label, key: named, shows } of explorerButtons) {
        await click(page, label);
        await assertTitle(page, title + shows);
        await key(['1', '2', '.', ','].includes(named) ? '0' : named, '');
      }

      // Step: one spin step while paused, and only that.
      await key(' ', ' [paused]');
      const paused = await captureAhead(page, 5);
      await click(page, 'Spin step');
      const stepped = await captureAhead(page, 4);
      const still = await captureAhead(page, 5);
      assert.ok(!paused.picture.rgb.equals(stepped.picture.rgb), 'Spin step did not turn the cube');
      assert.ok(stepped.picture.rgb.equals(still.picture.rgb), 'the cube turns on after Spin step');
      assert.equal(await page.title(), `${title} [paused]`);
      await key('n', ' [paused]');
      const keyed = await captureAhead(page, 4);
      assert.ok(!keyed.picture.rgb.equals(still.picture.rgb), 'n did not turn the cube');
      await key(' ', '');

      // A held key repeats its keydown: one flip.
      await page.evaluate(() => {
        for (let i = 0; i < 5; ++i) pageKeys.press(' ', i > 0);
        pageKeys.release(' ');
      });
      await assertTitle(page, `${title} [paused]`);
      const a = await captureAhead(page, 4);
      const b = await captureAhead(page, 4);
      assert.ok(a.picture.rgb.equals(b.picture.rgb), 'paused frames differ');
    },
  },
  {
    name: 'without ?explore the explorer\'s keys change nothing; "Look inside" starts it, beside the picture, and the address follows; pressed again it leaves it: the ordinary frame, keys and mask',
    async run(t, { page, which }) {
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
      let { frame, picture } = await captureAhead(page, 4);
      assert.equal(await page.title(), title);
      assertSamePicture(t, picture, nativeFrame(500, 500, frame, 0, 0), `${which} frame ${frame}, keys ignored`);
      await click(page, 'Look inside');
      await page.waitForFunction(() => document.getElementById('canvas').height < 500);
      await assertLayout(page, { what: 'the explorer at 500 x 500' });
      assert.equal(await page.evaluate(() => window.location.search), '?explore');
      await click(page, 'Stencil buffer');
      await assertTitle(page, `${title} [stencil buffer]`);
      assert.equal(await page.evaluate(() => window.location.search), '?explore&view=stencil');
      const [width, height] = await canvasSize(page);
      ({ frame, picture } = await captureAhead(page, 4));
      assertSameFlatPicture(picture, nativeFrame(width, height, frame, 0, 0, 's'), `${which}-look-inside-stencil`);
      const toggle = () => page.$eval('#look-inside', (b) => [b.textContent, b.getAttribute('aria-pressed')]);
      assert.deepEqual(await toggle(), ['Leave the explorer', 'true']);
      // A flipped cell and a switch, which leaving drops.
      await page.mouse.click(Math.floor(width * 0.55), Math.floor(height * 0.45));
      await click(page, 'Lights');
      await assertTitle(page, `${title} [stencil buffer, mask edited, lights]`);
      // Pressed again, it leaves the explorer: the whole window is the
      // picture's, the ordinary frame with the program's mask, the address
      // without the explorer, and its keys and clicks are ignored again.
      await click(page, 'Leave the explorer');
      await assertTitle(page, title);
      await page.waitForFunction(() => document.getElementById('canvas').height === 500);
      await assertLayout(page, { corner: true, what: 'the explorer left' });
      assert.deepEqual(await toggle(), ['Look inside', 'false']);
      assert.equal(await page.evaluate(() => window.location.search), '');
      await page.focus('#canvas');
      assert.deepEqual(await cancelled(page, explorerKeys), expect(explorerKeys, false));
      await page.mouse.click(275, 225);
      ({ frame, picture } = await captureAhead(page, 4));
      assert.equal(await page.title(), title);
      assertSamePicture(t, picture, nativeFrame(500, 500, frame, 0, 0), `${which} frame ${frame}, the explorer left`);
      // And in again, as from the start.
      await click(page, 'Look inside');
      await assertTitle(page, title);
      assert.equal(await page.evaluate(() => window.location.search), '?explore');
    },
  },
  {
    name: 'an address opens the explorer in the state it names, and follows the state; an unknown word is ignored with one warning',
    address: '?lesson=7&explore&view=stencil&paused',
    async run(t, { page, which }) {
      const search = () => page.evaluate(() => window.location.search);
      await assertTitle(page, `${title} [stencil buffer, paused]`);
      const [width, height] = await canvasSize(page);
      const { frame, picture } = await captureAhead(page, 4);
      assertSameFlatPicture(picture, nativeFrame(width, height, frame, 0, 0, 's'), `${which}-address-stencil`);
      await page.focus('#canvas');
      await page.keyboard.press('s');
      await assertTitle(page, `${title} [paused]`);
      // A paused spin is in the address, so that the link shows this picture.
      assert.match(await search(), /^\?lesson=7&explore&paused&spin=\d+$/);
      await page.keyboard.press('2');
      await page.keyboard.press('l');
      await assertTitle(page, `${title} [square pass alone, paused, lights]`);
      assert.match(await search(), /^\?lesson=7&explore&view=square&paused&lights&spin=\d+$/);
      await page.keyboard.press('1');
      await page.keyboard.press(' ');
      await assertTitle(page, `${title} [cube pass alone, lights]`);
      assert.equal(await search(), '?lesson=7&explore&view=cubes&lights');

      await page.goto(`${url}?explore&view=depth&notest&mask&intended`);
      await assertTitle(page, `${title} [depth buffer, stencil test off, mask shown, lights as intended]`);
      assert.equal(await search(), '?explore&view=depth&notest&mask&intended');
      const warnings = [];
      page.on('console', (message) => { if (message.type() === 'warn') warnings.push(message.text()); });
      await page.goto(`${url}?explore&view=inside&paused`);
      await assertTitle(page, `${title} [paused]`);
      assert.match(await search(), /^\?explore&paused&spin=\d+$/);
      assert.equal(warnings.length, 1, warnings.join('; '));
      assert.match(warnings[0], /Unknown view "inside"/);
      // A switch is on bare or at 1, off at 0; any other value is warned of once.
      warnings.length = 0;
      await page.goto(`${url}?explore=1&lights=0&paused=no&mask=1&notest`);
      await assertTitle(page, `${title} [stencil test off, mask shown]`);
      assert.equal(await search(), '?explore&notest&mask');
      assert.equal(warnings.length, 1, warnings.join('; '));
      assert.match(warnings[0], /"no" of "paused"/);
      await page.goto(`${url}?explore=0&lights`);
      await animationFrames(page, 5);
      assert.equal(await page.title(), title);
      assert.equal(await page.$eval('#look-inside', (b) => b.getAttribute('aria-pressed')), 'false');
    },
  },
  {
    name: 'what if: the comparisons\' and the clearing\'s buttons change the picture as natively, name their value and pressed state, and the caption and the address say the choice',
    address: '?explore',
    // A wide window: the controls beside the picture.
    viewport: { width: 820, height: 500 },
    async run(t, { page, which }) {
      const search = () => page.evaluate(() => window.location.search);
      const caption = () => page.$eval('#caption', (c) => c.textContent);
      const labels = () => page.$$eval('#keys button', (list) => list.map((b) => b.textContent));
      const names = ['GL_NOTEQUAL', 'GL_GEQUAL', 'GL_ALWAYS', 'GL_NEVER', 'GL_LESS', 'GL_EQUAL'];
      // Each press renames the control after the comparison it gave.
      for (let i = 0; i + 1 < names.length; ++i) {
        await page.waitForFunction((label) => [...document.querySelectorAll('#keys button')]
          .some((b) => b.textContent === label), { timeout: 5000 }, `Cube pass test: ${names[i]}`);
        await click(page, `Cube pass test: ${names[i]}`);
      }
      await assertTitle(page, `${title} [cube pass test GL_EQUAL]`);
      assert.ok((await labels()).includes('Cube pass test: GL_EQUAL'));
      assert.match(await caption(), /the cube pass keeping a pixel where 1 = the stencil value \(GL_EQUAL\): the cubes in the cells \(stencil 1\).*; GL_LEQUAL draws the same for the cube pass here\./);
      assert.equal(await search(), '?explore&cubetest=equal');
      let [width, height] = await canvasSize(page);
      let { frame, picture } = await captureAhead(page, 4);
      assertAlike(t, picture, nativeFrame(width, height, frame, 0, 0, 'ccccc'), `${which} frame ${frame}, cube pass GL_EQUAL`);

      await click(page, 'Clear stencil every frame');
      await assertTitle(page, `${title} [cube pass test GL_EQUAL, stencil cleared every frame]`);
      assert.equal(await page.$eval('#keys button[data-key="e"]', (b) => b.getAttribute('aria-pressed')), 'true');
      assert.match(await caption(), /the stencil buffer cleared with every frame \(clicks flip nothing\): no cubes, no diamond/);
      assert.equal(await search(), '?explore&cubetest=equal&erase');
      [width, height] = await canvasSize(page);
      ({ frame, picture } = await captureAhead(page, 4));
      assertAlike(t, picture, nativeFrame(width, height, frame, 0, 0, 'ccccce'), `${which} frame ${frame}, cleared every frame`);

      await click(page, 'Restore mask');
      await assertTitle(page, title);
      assert.ok((await labels()).includes('Cube pass test: GL_NOTEQUAL'));
      assert.equal(await page.$eval('#keys button[data-key="e"]', (b) => b.getAttribute('aria-pressed')), 'false');
      assert.equal(await search(), '?explore');
    },
  },
  {
    name: 'what if: an address with the comparisons and the clearing opens the explorer with them',
    address: '?explore&cubetest=equal&squaretest=always&erase',
    async run(t, { page }) {
      await assertTitle(page,
        `${title} [cube pass test GL_EQUAL, square pass test GL_ALWAYS, stencil cleared every frame]`);
      assert.equal(await page.evaluate(() => window.location.search), '?explore&cubetest=equal&squaretest=always&erase');
      const labels = await page.$$eval('#keys button', (list) => list.map((b) => b.textContent));
      assert.ok(labels.includes('Cube pass test: GL_EQUAL') && labels.includes('Square pass test: GL_ALWAYS'), labels.join(', '));
    },
  },
  {
    name: 'an address opens the frame at a step with its diamond and spin, as the native one; the code panel shows the step\'s lines, the caption names it, the buttons step',
    address: '?explore&step=4&diamond=5,3&spin=40',
    // A wide window: the code beside a 500 x 500 picture.
    viewport: { width: 820, height: 500 },
    async run(t, { page, which }) {
      const search = () => page.evaluate(() => window.location.search);
      await assertTitle(page, `${title} [step 4 of 5: the cube pass]`);
      assert.equal(await search(), '?explore&step=4&diamond=5,3&spin=40');
      const [width, height] = await canvasSize(page);
      // The spin held at 40 degrees: the native program's frame 22, the cube
      // pass drawn and the square pass's writes masked.
      let { picture } = await captureAhead(page, 4);
      assertSamePicture(t, picture, nativeFrame(width, height, 22, '5.0', '3.0', '....'), `${which} step 4 at (5, 3), 40 degrees`);

      // The code panel: text in a monospace font, renderFrame as it stands in
      // its file with the cube pass's line marked, then drawCubes.
      const panel = await page.$eval('#code-panel', (p) => ({
        hidden: p.hidden,
        heading: p.querySelector('h2').textContent,
        file: p.querySelector('.code-file').textContent,
        captions: [...p.querySelectorAll('figcaption')].map((c) => c.textContent),
        code: [...p.querySelectorAll('code')].map((c) => c.textContent),
        marked: [...p.querySelectorAll('mark')].map((m) => `${m.dataset.line}:${m.textContent}`),
        font: getComputedStyle(p.querySelector('pre')).fontFamily,
      }));
      const lines = fs.readFileSync(path.join(root, 'scene/frame.cpp'), 'utf8').split('\n');
      const first = lines.findIndex((l) => l.startsWith('void renderFrame('));
      const last = lines.indexOf('}', first);
      const marked = lines.indexOf('    cubePass();', first);
      assert.equal(panel.hidden, false);
      assert.equal(panel.heading, 'Step 4 of 5: the cube pass');
      assert.equal(panel.file, 'drawCubes in scene/cubes.cpp');
      assert.equal(panel.captions[0], `scene/frame.cpp, lines ${first + 1}\u2013${last + 1}: renderFrame`);
      assert.match(panel.captions[1], /^scene\/cubes\.cpp, lines \d+\u2013\d+: drawCubes$/);
      assert.equal(panel.code[0], `${lines.slice(first, last + 1).join('\n')}\n`);
      assert.deepEqual(panel.marked, [`${marked + 1}:    cubePass();`]);
      assert.match(panel.font, /monospace/);
      await assertNoViolations(page, 'the explorer with its code panel');
      // Switched to, the code holds more than it shows and says so.
      await click(page, 'Code');
      const withCode = await assertLayout(page, { what: 'the code of step 4 at 820 x 500' });
      assert.ok(withCode.code?.more, 'the code panel holds all (the test of its mark is idle)');
      await click(page, 'Controls');
      // The live region says the step's name.
      assert.match(await page.$eval('#caption', (c) => c.textContent),
        /^Both passes, up to step 4 of 5, the cube pass: the cubes outside the cells \(stencil 0\), no diamond\.$/);

      // The cube pass's glStencilFunc line as it runs once `c` has changed
      // its comparison: the argument marked, the program's line beside it;
      // the program's own again after eight presses.
      const stencilLine = () => page.$$eval('#code-panel .code-line', (rows) => rows
        .filter((r) => r.textContent.trim().startsWith('glStencilFunc('))
        .map((r) => [r.dataset.line, r.textContent, [...r.querySelectorAll('ins, del')].map((e) => `${e.localName}:${e.textContent}`)]));
      const funcLine = fs.readFileSync(path.join(root, 'scene/cubes.cpp'), 'utf8').split('\n')
        .indexOf('    glStencilFunc(GL_NOTEQUAL, 1, 1);') + 1;
      assert.deepEqual(await stencilLine(), [[String(funcLine), '    glStencilFunc(GL_NOTEQUAL, 1, 1);', []]]);
      await page.focus('#canvas');
      for (let i = 0; i < 5; ++i) await page.keyboard.press('c');
      await assertTitle(page, `${title} [cube pass test GL_EQUAL, step 4 of 5: the cube pass]`);
      await page.waitForFunction(() => document.querySelector('#code-panel ins') !== null, { timeout: 5000 }).catch(() => {});
      assert.deepEqual(await stencilLine(), [[String(funcLine),
        '    glStencilFunc(GL_EQUAL, 1, 1); // the program\'s: glStencilFunc(GL_NOTEQUAL, 1, 1);',
        ['ins:GL_EQUAL', 'del:glStencilFunc(GL_NOTEQUAL, 1, 1);']]]);
      for (let i = 0; i < 3; ++i) await page.keyboard.press('c');
      await assertTitle(page, `${title} [step 4 of 5: the cube pass]`);
      await page.waitForFunction(() => document.querySelector('#code-panel ins') === null, { timeout: 5000 }).catch(() => {});
      assert.deepEqual(await stencilLine(), [[String(funcLine), '    glStencilFunc(GL_NOTEQUAL, 1, 1);', []]]);

      await click(page, 'Next step');
      await assertTitle(page, `${title} [step 5 of 5: the square pass]`);
      assert.equal(await search(), '?explore&step=5&diamond=5,3&spin=40');
      await page.waitForFunction(() => document.querySelector('#code-panel h2').textContent === 'Step 5 of 5: the square pass');
      ({ picture } = await captureAhead(page, 4));
      // (Pixel centres lie exactly on the diamond's edges at (5, 3), where
      // SwiftShader and llvmpipe round to different sides.)
      assertAlike(t, picture, nativeFrame(width, height, 22, '5.0', '3.0', '.....'), `${which} step 5 at (5, 3), 40 degrees`);
      await click(page, 'Previous step');
      await assertTitle(page, `${title} [step 4 of 5: the cube pass]`);
      // Past the last step, the whole frame again, the spin paused as the
      // address left it.
      await click(page, 'Next step');
      await click(page, 'Next step');
      await assertTitle(page, `${title} [paused]`);
      assert.equal(await search(), '?explore&paused&diamond=5,3&spin=40');
      await page.waitForFunction(() => document.querySelector('#code-panel h2').textContent === 'The whole frame');
    },
  },
  {
    name: 'the page\'s depth view at each step: black before the cube pass, then the cubes\' depth as the native one',
    address: '?explore&view=depth&step=2&spin=30',
    async run(t, { page, which }) {
      await assertTitle(page, `${title} [depth buffer, step 2 of 5: the lights]`);
      const [width, height] = await canvasSize(page);
      let { picture } = await captureAhead(page, 4);
      assertSameFlatPicture(picture, nativeFrame(width, height, 17, 0, 0, 'd..'), `${which}-depth-step-2`);
      assert.ok(picture.rgb.every((v) => v === 0), 'the depth view draws before the cube pass');
      await page.focus('#canvas');
      await page.keyboard.press('.');
      await page.keyboard.press('.');
      await assertTitle(page, `${title} [depth buffer, step 4 of 5: the cube pass]`);
      ({ picture } = await captureAhead(page, 4));
      assertAlike(t, picture, nativeFrame(width, height, 17, 0, 0, 'd....'), `${which} depth at step 4, 30 degrees`);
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
    name: 'the explorer on a laptop: the controls beside the picture, none on it',
    address: '?explore',
    viewport: laptop,
    async run(t, { page }) {
      const l = await assertLayout(page, { what: 'the explorer at 1280 x 800' });
      assert.ok(l.canvas.width >= 800 && l.canvas.width <= 1000 && l.canvas.height === 800,
        `the picture is ${l.canvas.width} x ${l.canvas.height}`);
      assert.equal((await page.$eval('#caption', (c) => c.textContent)).split(':')[0], 'Both passes');
      await assertNoViolations(page, 'the explorer at 1280 x 800');
      await escape(page);
      await assertNoViolations(page, 'the ended explorer at 1280 x 800');
    },
  },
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
        ['Up', 'Left', 'Right', 'Down', 'Licences', 'Look inside']));
      const box = (await layout(page)).controls.find((c) => c.name === 'Look inside');
      await page.touchscreen.tap(box.left + box.width / 2, box.top + box.height / 2);
      await page.waitForFunction(() => !document.getElementById('keys').hidden);
      // The caption, the buttons, the arrows, "Licences", "Leave the
      // explorer" and the switch to the code, which no phone has room for
      // beside the controls.
      await each('the explorer', (l) => assert.equal(l.controls.length, 1 + explorerLabels.length + 4 + 3));
      await escape(page);
      for (const size of phones) {
        await page.setViewport({ ...size, ...touch });
        await assertNoViolations(page, `the ended page at ${size.width} x ${size.height}`);
      }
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
    name: 'a click flips a cell and a drag each cell once, r restores; d, t, m and p and the numbered markers as the native ones',
    address: '?explore',
    // A wide window: the controls beside a 500 x 500 picture.
    viewport: { width: 820, height: 500 },
    async run(t, { page, which }) {
      assert.deepEqual(await canvasSize(page), [500, 500]);
      const waitForTitle = (end) => assertTitle(page, title + end);
      const press = async (label, end) => {
        await click(page, label);
        await waitForTitle(end);
      };
      // The centre of cell (4, 4), a cell of the mask, and of cell (5, 4)
      // beside it, seen with the mask over the frame.
      await page.mouse.click(225, 275);
      await page.mouse.click(275, 275);
      await waitForTitle(' [mask edited]');
      // After clicks as after keys: the caption, the address and the
      // toggles say the state (the flipped cells are no address's).
      const said = () => [document.getElementById('caption').textContent, window.location.search,
        document.querySelector('#keys button[data-key="m"]').getAttribute('aria-pressed')];
      const assertSaid = async (wanted) => {
        await page.waitForFunction(`JSON.stringify((${said})()) === ${JSON.stringify(JSON.stringify(wanted))}`,
          { timeout: 5000 }).catch(() => {});
        assert.deepEqual(await page.evaluate(said), wanted);
      };
      await assertSaid(['Both passes: the cubes outside the cells (stencil 0), the diamond in the cells (stencil 1); cells flipped by hand.',
        '?explore', 'false']);
      await press('Mask over frame', ' [mask shown, mask edited]');
      await assertSaid(['Both passes: the cubes outside the cells (stencil 0), the diamond in the cells (stencil 1); the open cells outlined in red and cells flipped by hand.',
        '?explore&mask', 'true']);
      let { frame, picture } = await captureAhead(page, 4);
      assertAlike(t, picture, nativeFrame(500, 500, frame, 0, 0, 'm', '225,275;275,275'),
        `${which} frame ${frame}, two cells flipped, the mask shown`);
      await press('Restore mask', ' [mask shown]');
      await press('Mask over frame', '');
      await press('Stencil buffer', ' [stencil buffer]');
      // A drag along row 5 (all 0) and back: each cell flipped once. The
      // native program is given the points the page's pointer passes.
      const drag = [[5, 240], [495, 243], [5, 240]];
      const passed = [drag[0]];
      await page.mouse.move(...drag[0]);
      await page.mouse.down();
      for (let leg = 1; leg < drag.length; ++leg) {
        await page.mouse.move(...drag[leg], { steps: 40 });
        for (let i = 1; i <= 40; ++i) {
          passed.push([0, 1].map((c) => Math.floor(drag[leg - 1][c] + (drag[leg][c] - drag[leg - 1][c]) * (i / 40))));
        }
      }
      await page.mouse.up();
      await waitForTitle(' [stencil buffer, mask edited]');
      ({ frame, picture } = await captureAhead(page, 4));
      assertSameFlatPicture(picture, nativeFrame(500, 500, frame, 0, 0, 's', passed.map((p) => p.join(',')).join('>')),
        `${which}-dragged-stencil`);
      await page.focus('#canvas');
      await page.keyboard.press('r');
      await waitForTitle(' [stencil buffer]');
      await press('Stencil buffer', '');

      await press('Depth buffer', ' [depth buffer]');
      ({ frame, picture } = await captureAhead(page, 4));
      assertAlike(t, picture, nativeFrame(500, 500, frame, 0, 0, 'd'), `${which} frame ${frame}, depth buffer`);
      await press('Depth buffer', '');
      await press('No stencil test', ' [stencil test off]');
      ({ frame, picture } = await captureAhead(page, 4));
      assertAlike(t, picture, nativeFrame(500, 500, frame, 0, 0, 't'), `${which} frame ${frame}, without the test`);
      await press('No stencil test', '');

      // At (5, 3) both lights are out of view: both markers at the edge.
      await page.focus('#canvas');
      for (let i = 0; i < 25; ++i) await page.keyboard.press('ArrowRight');
      for (let i = 0; i < 15; ++i) await page.keyboard.press('ArrowUp');
      await press('Lights', ' [lights]');
      ({ frame, picture } = await captureAhead(page, 4));
      assertAlike(t, picture, nativeFrame(500, 500, frame, 25, 15, 'l'), `${which} frame ${frame}, markers at (5, 3)`);
      await press('Lights as intended', ' [lights, lights as intended]');
      ({ frame, picture } = await captureAhead(page, 4));
      assertAlike(t, picture, nativeFrame(500, 500, frame, 25, 15, 'lp'), `${which} frame ${frame}, lights as intended`);
    },
  },
  {
    name: 'the learner\'s flipped cell outlives every explorer control and key but those that write the mask, at each size: no view, caption, label or state changes the canvas\'s size',
    address: '?explore',
    async run(t, { page, which }) {
      const controls = await page.$$eval('#keys button', (list) => list.map((b) => [b.textContent, b.dataset.key]));
      // `r` and the clear-every-frame switch write or clear the mask on purpose.
      const pressed = controls.filter(([, key]) => key !== 'r' && key !== 'e');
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
        // for the step, which `0` ends, and the comparisons, which go round
        // GL's eight.
        for (const key of [...'cccccc', ...'vvvvvv', '0']) await page.keyboard.press(key);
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
      const { frame, picture } = await captureAhead(page);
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
  {
    name: 'in a 500 x 500 frame of a course page: Tab goes in and out again, the explorer\'s controls stay off the picture, no axe violation',
    own: true,
    async run(t, { browser }) {
      const page = await browser.newPage();
      const problems = watch(page);
      await page.setViewport({ width: 700, height: 800, deviceScaleFactor: 1 });
      await page.goto(`http://127.0.0.1:${course.port}/course/graphics/lesson.html`);
      const frame = await (await page.waitForSelector('iframe')).contentFrame();
      await frame.waitForFunction(() => window.Module?.calledRun === true && document.getElementById('caption').textContent !== '',
        { timeout: 30000 });
      const inFrame = await assertLayout(frame, { what: 'the explorer in a 500 x 500 frame' });
      // Large, beside at least two rows of controls and the caption.
      const { width: w, height: h } = inFrame.canvas;
      assert.ok(Math.min(w, h) >= 340, `the picture is ${w} x ${h}`);
      assert.deepEqual(await axeViolations(frame), [], 'in the frame');
      assert.deepEqual(await axeViolations(page), [], 'the course page');
      const where = () => page.evaluate(() => {
        const outer = document.activeElement;
        if (outer.tagName !== 'IFRAME') return outer.id;
        const inner = outer.contentDocument.activeElement;
        return `frame: ${inner.id || inner.getAttribute('aria-label') || inner.textContent}`;
      });
      await page.focus('#before');
      const path = [];
      // (The frame's stops and a few more: a Tab trap shows as a path that
      // never gets out.)
      const stops = ['frame: canvas', 'frame: licences-link', 'frame: look-inside', 'frame: panel-switch',
        ...explorerLabels.map((l) => `frame: ${l}`), 'after'];
      for (let i = 0; i < stops.length + 5 && (path.at(-1) !== 'after'); ++i) {
        await page.keyboard.press('Tab');
        path.push(await where());
      }
      assert.deepEqual(path, stops);
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      assert.equal(await where(), `frame: ${explorerLabels.at(-1)}`);
      assert.deepEqual([...problems], []);
      await page.close();
    },
  },
  {
    name: 'a copied folder\'s index.html opened from disk starts, and its address follows the explorer',
    own: true,
    async run(t, { browser, which }) {
      const address = pathToFileURL(path.join(copies, 'copied/index.html')).href;
      const { page, problems } = await open(browser, address);
      await assertStarts(t, page, `${which} the first frame from disk`);
      await click(page, 'Look inside');
      await click(page, 'Lights');
      await assertTitle(page, `${title} [lights]`);
      assert.equal(await page.evaluate(() => window.location.href), `${address}?explore&lights`);
      assert.deepEqual([...problems], []);
      await page.close();
    },
  },
  {
    name: 'the site folder on a plain static server, under a sub-path, starts',
    own: true,
    async run(t, { browser, which }) {
      const { page, problems } = await open(browser,
        `http://127.0.0.1:${course.port}/course/graphics/stencil-demo/`);
      await assertStarts(t, page, `${which} the first frame on a course site`);
      assert.equal(await page.title(), title);
      assert.deepEqual([...problems], []);
      await page.close();
    },
  },
  {
    name: 'Lighthouse scores the plain page and the explorer 100 for accessibility',
    only: 'chromium',
    own: true,
    async run(t, { browser }) {
      for (const address of [url, `${url}?explore&view=stencil`]) {
        const { score, failed, warnings } = await lighthouseAccessibility(browser, address);
        t.diagnostic(`${address}: ${score * 100}${warnings.length ? `, ${warnings.join('; ')}` : ''}`);
        assert.deepEqual(failed, [], address);
        assert.equal(score, 1, address);
      }
    },
  },
];

// The browsers side by side: most of a case is waiting for frames to come.
describe('in each browser', { concurrency: true }, () => {
  for (const which of browsers) {
    describe(`in ${names[which]}`, { concurrency: 1 }, () => {
      let browser;
      before(async () => {
        browser = await launch(which);
      });
      after(() => browser?.close());

      for (const c of cases) {
        const skip = c.only && c.only !== which;
        test(c.name, { skip }, async (t) => {
          if (c.own) {
            await c.run(t, { which, browser });
            return;
          }
          const given = (value) => (typeof value === 'function' ? value(which) : value);
          const { page, problems } = await open(browser, url + (c.address || ''),
            given(c.viewport), given(c.beforeLoad));
          try {
            await c.run(t, { which, browser, page, problems });
            assert.deepEqual([...problems], []);
          } finally {
            await page.close();
          }
        });
      }
    });

    describe(`in ${names[which]} without WebGL`, () => {
      test('the page says so in one sentence instead of a blank canvas', async () => {
        const browser = await launch(which, { webgl: false });
        try {
          const page = await browser.newPage();
          const problems = watch(page);
          await page.evaluateOnNewDocument(frameCounter);
          await page.goto(url);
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
        } finally {
          await browser.close();
        }
      });
    });
  }
});
