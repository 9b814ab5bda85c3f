// The web page in Debian's headless Chromium (WebGL on SwiftShader) and
// Firefox (WebGL on Mesa's llvmpipe), driven through the DevTools protocol and
// WebDriver BiDi by puppeteer-core and compared with the native program's own
// frames; the page as a learner gets it too: on a phone, from disk, on a
// course site's sub-path.
//
// Needs: the web build (WEB_BUILD, default build-web/, the page in its site/),
// the native reference helper (WEB_REFERENCE, default
// build-debug/tools/web-reference) and an X display for it, chromium and
// firefox-esr on PATH (or CHROMIUM, FIREFOX), python3 and ImageMagick.

import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { serve } from '../../web/serve.mjs';
import { browsers, frameCounter, launch, watch } from '../../support/web/browser.mjs';
import {
  captureAhead, decode, nativeFrame as referenceFrame, readCanvas, readPicture, writePicture,
} from '../../support/web/pictures.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const buildDir = path.resolve(process.env.WEB_BUILD || path.join(root, 'build-web'));
const siteDir = path.join(buildDir, 'site');
const referenceHelper = path.resolve(
  process.env.WEB_REFERENCE || path.join(root, 'build-debug/tools/web-reference'));
const pictureDir = path.join(buildDir, 'pictures');
const title = 'Tópicos em Computação Gráfica - Teste com STENCIL Buffer.';
const noWebGL = 'This demo needs WebGL with a stencil buffer, and this browser does not offer it.';
const ended = 'The demo has ended. Reload the page to start it again.';
const names = { chromium: 'Chromium', firefox: 'Firefox' };
// A common phone's viewport. (At 390 x 844 two pixel centres lie exactly on
// the diamond's edge, where SwiftShader and llvmpipe round to different sides.)
const phone = { width: 360, height: 800 };

const nativeFrame = (...args) => referenceFrame(referenceHelper, ...args);

// Lit colours may differ by one step of 255 per channel: both GL stacks
// light the vertices and interpolate the colours in single precision, with
// their operations in different orders, and round to 8 bits. Beyond it lie
// only pixels on the cubes' edges whose centres the two rasterisers (Mesa's
// llvmpipe, SwiftShader) round to different sides of the edge: each such
// pixel shows the colour of a neighbour across the edge. Slanted edges give a
// few of them; the cubes' vertical edges stay vertical in this projection, and
// one that runs through a column of pixel centres can flip the whole column
// along it, up to a third of the window's height. The bound allows three such
// columns: the spinning cube shows at most three vertical edges.
const cubeTolerance = 1;
const edgePixelsPerRow = 1.0;

// 1 where the pixel's centre lies in a mask cell: the even tenths of the
// window across and up.
function inCell(x, y, width, height) {
  const column = Math.floor(((x + 0.5) * 10) / width);
  const row = Math.floor(((y + 0.5) * 10) / height);
  return column % 2 === 0 && row % 2 === 0;
}

const isYellow = (r, g, b) => r === 255 && g === 255 && b === 0;
const isDiamond = (r, g, b) => r <= 2 && b <= 2 && g >= 32;

// Whether the web pixel has the colour of one of the native pixel's
// neighbours: the two put an edge on different sides of its centre.
function neighbourMatches(web, native, x, y) {
  const i = 3 * (y * web.width + x);
  for (let dy = -1; dy <= 1; ++dy) {
    for (let dx = -1; dx <= 1; ++dx) {
      const nx = x + dx;
      const ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= web.width || ny >= web.height) continue;
      const j = 3 * (ny * web.width + nx);
      if ([0, 1, 2].every((c) => Math.abs(web.rgb[i + c] - native.rgb[j + c]) <= cubeTolerance)) {
        return true;
      }
    }
  }
  return false;
}

function compare(web, native) {
  assert.equal(web.width, native.width, 'picture width');
  assert.equal(web.height, native.height, 'picture height');
  const result = { cellPixels: 0, cellMismatches: 0, firstCellMismatch: '', diamondPixels: 0,
    cubePixels: 0, beyondTolerance: 0, offEdge: 0, firstOffEdge: '', largestDifference: 0 };
  const { width, height } = web;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const i = 3 * (y * width + x);
      const [r, g, b] = native.rgb.subarray(i, i + 3);
      const difference = Math.max(...[0, 1, 2].map((c) => Math.abs(web.rgb[i + c] - native.rgb[i + c])));
      if (inCell(x, y, width, height)) {
        result.cellPixels += 1;
        assert.ok(isYellow(r, g, b) || isDiamond(r, g, b),
          `native cell pixel (${x}, ${y}) is ${r} ${g} ${b}, neither yellow nor the diamond`);
        result.diamondPixels += isDiamond(r, g, b) ? 1 : 0;
        if (difference !== 0 && result.cellMismatches++ === 0) {
          result.firstCellMismatch = `(${x}, ${y}): web ${[...web.rgb.subarray(i, i + 3)]}, native ${[r, g, b]}`;
        }
      } else if (!isYellow(r, g, b) || !isYellow(...web.rgb.subarray(i, i + 3))) {
        result.cubePixels += 1;
        result.largestDifference = Math.max(result.largestDifference, difference);
        if (difference > cubeTolerance) {
          result.beyondTolerance += 1;
          if (!neighbourMatches(web, native, x, y) && result.offEdge++ === 0) {
            result.firstOffEdge = `(${x}, ${y}): web ${[...web.rgb.subarray(i, i + 3)]}, native ${[r, g, b]}`;
          }
        }
      }
    }
  }
  return result;
}

function assertSamePicture(t, web, native, what) {
  const r = compare(web, native);
  t.diagnostic(`${what}: ${r.cellPixels} cell pixels (${r.diamondPixels} diamond), ` +
    `${r.cellMismatches} differ; ${r.cubePixels} cube pixels, ${r.beyondTolerance} beyond ` +
    `${cubeTolerance}/255 (largest difference ${r.largestDifference})`);
  const bound = Math.ceil(edgePixelsPerRow * web.height);
  if (r.cellMismatches > 0 || r.offEdge > 0 || r.beyondTolerance > bound) {
    const name = what.replace(/[^a-z0-9]+/gi, '-');
    savePicture(web, `failed-${name}-web`);
    savePicture(native, `failed-${name}-native`);
  }
  assert.equal(r.cellMismatches, 0, `cell pixels differ, first at ${r.firstCellMismatch}`);
  assert.ok(r.cubePixels > 0.04 * web.height * web.height, `only ${r.cubePixels} cube pixels`);
  assert.equal(r.offEdge, 0, `a cube pixel differs away from any edge, first at ${r.firstOffEdge}`);
  assert.ok(r.beyondTolerance <= bound,
    `${r.beyondTolerance} cube pixels differ by more than ${cubeTolerance}/255 (bound ${bound})`);
  return r;
}

// Any two pictures alike: each pixel within a step of rounding, or, on an edge
// the two rasterisers put on different sides of a pixel's centre, the colour
// of a neighbour across it (as the cube pixels above).
function assertAlike(t, web, native, what) {
  assert.equal(web.width, native.width, 'picture width');
  assert.equal(web.height, native.height, 'picture height');
  let beyond = 0;
  let offEdge = 0;
  let first = '';
  for (let y = 0; y < web.height; ++y) {
    for (let x = 0; x < web.width; ++x) {
      const i = 3 * (y * web.width + x);
      if ([0, 1, 2].every((c) => Math.abs(web.rgb[i + c] - native.rgb[i + c]) <= cubeTolerance)) continue;
      beyond += 1;
      if (!neighbourMatches(web, native, x, y) && offEdge++ === 0) {
        first = `(${x}, ${y}): web ${[...web.rgb.subarray(i, i + 3)]}, native ${[...native.rgb.subarray(i, i + 3)]}`;
      }
    }
  }
  t.diagnostic(`${what}: ${beyond} pixels beyond ${cubeTolerance}/255, ${offEdge} off any edge`);
  const bound = Math.ceil(3 * edgePixelsPerRow * web.height);
  if (offEdge > 0 || beyond > bound) {
    const name = what.replace(/[^a-z0-9]+/gi, '-');
    savePicture(web, `failed-${name}-web`);
    savePicture(native, `failed-${name}-native`);
  }
  assert.equal(offEdge, 0, `${what}: a pixel differs away from any edge, first at ${first}`);
  assert.ok(beyond <= bound, `${what}: ${beyond} pixels differ (bound ${bound})`);
}

// Flat pictures (the stencil view) the same to the byte.
function sameFlat(web, native, what) {
  if (!web.rgb.equals(native.rgb)) {
    savePicture(web, `failed-${what}-web`);
    savePicture(native, `failed-${what}-native`);
  }
  assert.ok(web.rgb.equals(native.rgb), `${what}: the pictures differ`);
}

function savePicture(picture, name) {
  fs.mkdirSync(pictureDir, { recursive: true });
  writePicture(picture, path.join(pictureDir, `${name}.png`));
}

async function open(browser, address, viewport = undefined) {
  const page = await browser.newPage();
  const problems = watch(page);
  if (viewport) await page.setViewport(viewport);
  await page.evaluateOnNewDocument(frameCounter);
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

// The page's start: its first frame, lit through the mask's last cell, as
// the native one.
async function assertStarts(t, page, what) {
  const first = decode(await page.evaluate(() => demoFrames.first));
  assertSamePicture(t, first, nativeFrame(first.width, first.height, 1, 0, 0), what);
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

before(async () => {
  fs.rmSync(pictureDir, { recursive: true, force: true });
  server = await serve(siteDir, 0);
  url = `http://127.0.0.1:${server.address().port}/`;
  // The site folder copied as a learner copies it, and as a teacher puts it
  // under a course's pages.
  copies = fs.mkdtempSync(path.join(os.tmpdir(), 'stencil-site-'));
  fs.cpSync(siteDir, path.join(copies, 'copied'), { recursive: true });
  fs.cpSync(siteDir, path.join(copies, 'course/graphics/stencil-demo'), { recursive: true });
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

// The browsers side by side: most of a test is waiting for frames to come.
describe('in each browser', { concurrency: true }, () => {
  for (const which of browsers) {
    const name = names[which];

    describe(`in ${name} with WebGL`, { concurrency: 1 }, () => {
      let browser;
      let page;
      let problems;

      before(async () => {
        browser = await launch(which);
        ({ page, problems } = await open(browser, url));
      });

      after(() => browser?.close());

      test('the canvas is the window: the viewport, with depth and stencil buffers and the title; no arrows', async () => {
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
      });

      test('the first frame, lit through the mask\'s last cell, matches the native one', async (t) => {
        await assertStarts(t, page, 'frame 1');
      });

      test('a frame matches the native program\'s frame of the same number', async (t) => {
        const { frame, picture } = await captureAhead(page);
        assertSamePicture(t, picture, nativeFrame(500, 500, frame, 0, 0), `frame ${frame}`);
      });

      test('one frame per animation frame, not more', async () => {
        const sample = () => page.evaluate(() => [demoFrames.count, demoFrames.animationFrames]);
        const [frames0, ticks0] = await sample();
        await animationFrames(page, 60);
        const [frames1, ticks1] = await sample();
        const frames = frames1 - frames0;
        const ticks = ticks1 - ticks0;
        assert.ok(Math.abs(frames - ticks) <= 2, `${frames} frames in ${ticks} animation frames`);
      });

      test('25 right and 15 up move the diamond to (5, 3), as natively', async (t) => {
        for (let i = 0; i < 25; ++i) await page.keyboard.press('ArrowRight');
        for (let i = 0; i < 15; ++i) await page.keyboard.press('ArrowUp');
        // The README's pair of pictures: the spinning cube turned to show its lit faces.
        const { frame, picture } = await captureAhead(page, 40, 30);
        const native = nativeFrame(500, 500, frame, 25, 15);
        const r = assertSamePicture(t, picture, native, `frame ${frame}, diamond at (5, 3)`);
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
      });

      test('other keys change nothing', async (t) => {
        const before = await frameCount(page);
        for (const key of ['q', 'Q', 'a', 'z', ' ', 'Enter', 'Tab', 'Backspace', 'Delete', 'F1',
          'F12', 'Home', 'End', 'PageUp', 'Insert', 'Shift', 'Control', 'Alt']) {
          await page.keyboard.press(key);
        }
        const { frame, picture } = await captureAhead(page);
        assert.ok(frame > before + 2, 'it stopped drawing');
        assertSamePicture(t, picture, nativeFrame(500, 500, frame, 25, 15), `frame ${frame}`);
      });

      test('a change of density alone gives a canvas of the new device size and its mask', async (t) => {
        await page.setViewport({ width: 500, height: 500, deviceScaleFactor: 2 });
        await page.waitForFunction(() => document.getElementById('canvas').width === 1000,
          { timeout: 10000 });
        const { frame, picture } = await captureAhead(page);
        assert.deepEqual([picture.width, picture.height], [1000, 1000]);
        assertSamePicture(t, picture, nativeFrame(1000, 1000, frame, 25, 15),
          `frame ${frame} at 1000 x 1000 device pixels`);
      });

      test('a resize to 1000 x 500 reshapes the canvas and rebuilds the mask', async (t) => {
        await page.setViewport({ width: 1000, height: 500, deviceScaleFactor: 1 });
        await page.waitForFunction(() => document.getElementById('canvas').height === 500);
        const { frame, picture } = await captureAhead(page);
        assert.deepEqual([picture.width, picture.height], [1000, 500]);
        assertSamePicture(t, picture, nativeFrame(1000, 500, frame, 25, 15), `frame ${frame} at 1000 x 500`);
      });

      test('Escape stops the frames with status 0, says so over the last picture, and nothing stretches', async (t) => {
        await page.keyboard.press('Escape');
        await page.waitForFunction(() => document.body.dataset.exitStatus !== undefined,
          { timeout: 10000 });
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
            tenth: window.innerHeight / 10 };
        });
        const stopped = await state();
        assert.equal(stopped.note, ended);
        assert.ok(stopped.noteBottom <= stopped.tenth + 0.5, 'the note covers more than the top tenth, where no cell is');
        assertSamePicture(t, await readCanvas(page), nativeFrame(1000, 500, last, 25, 15),
          `the last frame, ${last}`);
        await page.setViewport({ width: 600, height: 700, deviceScaleFactor: 1 });
        await page.waitForFunction(() => window.innerWidth === 600);
        await animationFrames(page, 5);
        const resized = await state();
        assert.deepEqual(resized.size, stopped.size, 'the canvas changed size');
        assert.deepEqual(resized.shown, stopped.shown, 'the picture is shown at another size');
        assert.equal(resized.note, ended);
        assertSamePicture(t, await readCanvas(page), nativeFrame(1000, 500, last, 25, 15),
          'the last frame after a resize');
        assert.deepEqual([...problems], []);
      });
    });

    describe(`in ${name}, the page where a learner opens it`, { concurrency: 1 }, () => {
      let browser;

      before(async () => {
        browser = await launch(which);
      });

      after(() => browser?.close());

      test('a copied folder\'s index.html opened from disk starts', async (t) => {
        const { page, problems } = await open(browser,
          pathToFileURL(path.join(copies, 'copied/index.html')).href);
        await assertStarts(t, page, 'the first frame from disk');
        assert.deepEqual([...problems], []);
        await page.close();
      });

      test('the site folder on a plain static server, under a sub-path, starts', async (t) => {
        const { page, problems } = await open(browser,
          `http://127.0.0.1:${course.port}/course/graphics/stencil-demo/`);
        await assertStarts(t, page, 'the first frame on a course site');
        assert.equal(await page.title(), title);
        assert.deepEqual([...problems], []);
        await page.close();
      });

      test('on a phone, the arrow buttons move the diamond as the keys do; touches raise no errors', { skip: which === 'firefox' && 'Firefox over BiDi emulates no touch screen' }, async (t) => {
        const { page, problems } = await open(browser, url,
          { ...phone, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
        const buttons = Object.fromEntries(await page.$$eval('#arrows button', (list) => list.map(
          (b) => { const r = b.getBoundingClientRect(); return [b.getAttribute('aria-label'), { x: r.x + r.width / 2, y: r.y + r.height / 2 }]; })));
        assert.deepEqual(Object.keys(buttons).sort(), ['Down', 'Left', 'Right', 'Up']);
        for (const { x, y } of Object.values(buttons)) {
          assert.ok(x > phone.width / 2 && y > phone.height / 2, `a button at (${x}, ${y}), over the picture's middle`);
        }
        // Taps and a swipe on the picture itself.
        await page.touchscreen.tap(195, 400);
        await page.touchscreen.touchStart(100, 300);
        await page.touchscreen.touchMove(250, 320);
        await page.touchscreen.touchEnd();
        // Every key event the page delivers, as the program's keyboard handler sees it.
        await page.evaluate(() => {
          window.keyLog = [];
          addEventListener('keydown', (e) => keyLog.push(`${e.key}${e.repeat ? ' again' : ''}`), true);
          addEventListener('keyup', (e) => keyLog.push(`${e.key} up`), true);
        });
        for (let i = 0; i < 25; ++i) await page.touchscreen.tap(buttons.Right.x, buttons.Right.y);
        for (let i = 0; i < 15; ++i) await page.touchscreen.tap(buttons.Up.x, buttons.Up.y);
        const taps = await page.evaluate(() => keyLog.splice(0));
        const count = (key) => taps.filter((k) => k === key).length;
        assert.equal(count('ArrowRight'), 25, 'one press per tap on Right');
        assert.equal(count('ArrowUp'), 15, 'one press per tap on Up');
        // A tap that the machine's load stretched past the repeat delay is a
        // held press, and repeats as one.
        const right = 25 + count('ArrowRight again');
        const up = 15 + count('ArrowUp again');
        const { frame, picture } = await captureAhead(page);
        assertSamePicture(t, picture, nativeFrame(phone.width, phone.height, frame, right, up),
          `frame ${frame} at ${phone.width} x ${phone.height}, diamond at (${right / 5}, ${up / 5})`);
        // A held button repeats like a held key, and stops when let go.
        await page.touchscreen.touchStart(buttons.Down.x, buttons.Down.y);
        await page.waitForFunction(() => keyLog.filter((k) => k.endsWith('again')).length >= 3,
          { timeout: 5000 });
        await page.touchscreen.touchEnd();
        await page.waitForFunction(() => keyLog.includes('ArrowDown up'), { timeout: 5000 });
        await animationFrames(page, 10);
        const log = await page.evaluate(() => keyLog);
        assert.equal(log[0], 'ArrowDown');
        assert.equal(log.at(-1), 'ArrowDown up', `keys after the release: ${log.join(', ')}`);
        assert.ok(log.slice(1, -1).every((k) => k === 'ArrowDown again'), log.join(', '));
        assert.deepEqual([...problems], []);
        await page.close();
      });
    });

    describe(`the explorer in ${name}`, { concurrency: 1 }, () => {
      let browser;
      const sameFlatPicture = (web, native, what) => sameFlat(web, native, `${which}-${what}`);
      const press = async (page, key, shown) => {
        await page.click(`#look-inside button[data-key="${key}"]`);
        // A key is handled between two frames: a title that never comes is a fault, soon.
        await page.waitForFunction((end) => document.title.endsWith(end), { timeout: 5000 },
          shown ? ` [${shown}]` : '.');
      };

      before(async () => {
        browser = await launch(which);
      });

      after(() => browser?.close());

      test('without it the explorer\'s keys change nothing; "Look inside" starts it', async (t) => {
        const { page, problems } = await open(browser, url);
        const shown = await page.$$eval('#look-inside .keys button', (buttons) =>
          buttons.filter((b) => b.offsetParent !== null).length);
        assert.equal(shown, 0, 'the key buttons show before "Look inside" is pressed');
        for (const key of ['s', 'd', '1', '2', '0', 't', 'm', ' ', 'n', 'l', 'p', 'r']) {
          await page.keyboard.press(key);
        }
        // Nor do clicks and drags on the picture.
        await page.mouse.click(225, 225);
        await page.mouse.move(5, 240);
        await page.mouse.down();
        await page.mouse.move(495, 240, { steps: 20 });
        await page.mouse.up();
        let { frame, picture } = await captureAhead(page);
        assert.equal(await page.title(), title);
        assertSamePicture(t, picture, nativeFrame(500, 500, frame, 0, 0), `frame ${frame}, keys ignored`);

        await page.click('#look-inside > button');
        await press(page, 's', 'stencil buffer');
        ({ frame, picture } = await captureAhead(page));
        sameFlatPicture(picture, nativeFrame(500, 500, frame, 0, 0, 's'), 'look-inside-stencil');
        assert.deepEqual([...problems], []);
        await page.close();
      });

      test('?explore: a button for each key, and each view as the native one', async (t) => {
        const { page, problems } = await open(browser, `${url}?explore`);
        const keys = await page.$$eval('#look-inside .keys button', (buttons) =>
          buttons.filter((b) => b.offsetParent !== null).map((b) => b.dataset.key));
        assert.deepEqual(keys, ['s', 'd', '1', '2', '0', 't', 'm', ' ', 'n', 'l', 'p', 'r']);
        // The controls are the page's, over the canvas: the canvas has no children.
        assert.equal(await page.$eval('#canvas', (canvas) => canvas.childElementCount), 0);

        await press(page, 's', 'stencil buffer');
        let { frame, picture } = await captureAhead(page);
        sameFlatPicture(picture, nativeFrame(500, 500, frame, 0, 0, 's'), 'stencil-view');
        await press(page, 's', '');

        await press(page, '2', 'square pass');
        ({ frame, picture } = await captureAhead(page));
        sameFlatPicture(picture, nativeFrame(500, 500, frame, 0, 0, '2'), 'square-pass');

        await press(page, '1', 'cube pass');
        ({ frame, picture } = await captureAhead(page));
        assertSamePicture(t, picture, nativeFrame(500, 500, frame, 0, 0, '1'), `frame ${frame}, cube pass`);
        await press(page, '0', '');

        // Light 1's marker between the cells: the diamond at (2.2, 1.2).
        for (let i = 0; i < 11; ++i) await page.keyboard.press('ArrowRight');
        for (let i = 0; i < 6; ++i) await page.keyboard.press('ArrowUp');
        await press(page, 'l', 'lights');
        ({ frame, picture } = await captureAhead(page));
        assertSamePicture(t, picture, nativeFrame(500, 500, frame, 11, 6, 'l'), `frame ${frame}, lights`);

        // A held key repeats its keydown: one flip.
        await page.evaluate(() => {
          for (let i = 0; i < 5; ++i) pageKeys.press(' ', i > 0);
          pageKeys.release(' ');
        });
        await page.waitForFunction(() => document.title.endsWith(' [paused, lights]'), { timeout: 5000 });
        const paused = await captureAhead(page);
        const later = await captureAhead(page);
        assert.ok(paused.picture.rgb.equals(later.picture.rgb), 'paused frames differ');
        assert.deepEqual([...problems], []);
        await page.close();
      });
    });

    describe(`the explorer's views that change or look behind the frame in ${name}`, { concurrency: 1 }, () => {
      let browser;
      const waitForTitle = (page, end) => page.waitForFunction((e) => document.title.endsWith(e),
        { timeout: 5000 }, end);
      const press = async (page, key, end) => {
        await page.click(`#look-inside button[data-key="${key}"]`);
        await waitForTitle(page, end);
      };

      before(async () => {
        browser = await launch(which);
      });

      after(() => browser?.close());

      test('a click flips a cell and a drag each cell once, r restores; d, t, m and p and the numbered markers as the native ones', async (t) => {
        const { page, problems } = await open(browser, `${url}?explore`);
        // The centre of cell (4, 4), a cell of the mask, and of cell (5, 4)
        // beside it, seen with the mask over the frame.
        await page.mouse.click(225, 275);
        await page.mouse.click(275, 275);
        await waitForTitle(page, ' [mask edited]');
        await press(page, 'm', ' [mask shown, mask edited]');
        let { frame, picture } = await captureAhead(page);
        assertAlike(t, picture, nativeFrame(500, 500, frame, 0, 0, 'm', '225,275;275,275'),
          `frame ${frame}, two cells flipped, the mask shown`);
        await press(page, 'r', ' [mask shown]');
        await press(page, 'm', '.');
        await press(page, 's', ' [stencil buffer]');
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
        await waitForTitle(page, ' [stencil buffer, mask edited]');
        ({ frame, picture } = await captureAhead(page));
        sameFlat(picture, nativeFrame(500, 500, frame, 0, 0, 's', passed.map((p) => p.join(',')).join('>')),
          `${which}-dragged-stencil`);
        await press(page, 'r', ' [stencil buffer]');
        await press(page, 's', '.');

        await press(page, 'd', ' [depth buffer]');
        ({ frame, picture } = await captureAhead(page));
        assertAlike(t, picture, nativeFrame(500, 500, frame, 0, 0, 'd'), `frame ${frame}, depth buffer`);
        await press(page, 'd', '.');
        await press(page, 't', ' [stencil test off]');
        ({ frame, picture } = await captureAhead(page));
        assertAlike(t, picture, nativeFrame(500, 500, frame, 0, 0, 't'), `frame ${frame}, without the test`);
        await press(page, 't', '.');

        // At (5, 3) both lights are out of view: both markers at the edge.
        for (let i = 0; i < 25; ++i) await page.keyboard.press('ArrowRight');
        for (let i = 0; i < 15; ++i) await page.keyboard.press('ArrowUp');
        await press(page, 'l', ' [lights]');
        ({ frame, picture } = await captureAhead(page));
        assertAlike(t, picture, nativeFrame(500, 500, frame, 25, 15, 'l'), `frame ${frame}, markers at (5, 3)`);
        await press(page, 'p', ' [lights, lights as intended]');
        ({ frame, picture } = await captureAhead(page));
        assertAlike(t, picture, nativeFrame(500, 500, frame, 25, 15, 'lp'), `frame ${frame}, lights as intended`);
        assert.deepEqual([...problems], []);
        await page.close();
      });

      test('on a phone, a tap on the picture flips the cell under it', { skip: which === 'firefox' && 'Firefox over BiDi emulates no touch screen' }, async () => {
        const { page, problems } = await open(browser, `${url}?explore`,
          { ...phone, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
        // Cell (1, 1): 36..72 across, 640..720 down from the top.
        await page.touchscreen.tap(54, 680);
        await waitForTitle(page, ' [mask edited]');
        await press(page, 's', ' [stencil buffer, mask edited]');
        const { frame, picture } = await captureAhead(page);
        sameFlat(picture, nativeFrame(phone.width, phone.height, frame, 0, 0, 's', '54,680'), `${which}-tapped-stencil`);
        assert.deepEqual([...problems], []);
        await page.close();
      });
    });

    describe(`in ${name} without WebGL`, { concurrency: 1 }, () => {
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
