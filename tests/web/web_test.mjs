// The web build in Debian's headless Chromium (WebGL on SwiftShader), driven
// through the DevTools protocol by puppeteer-core and compared with the
// native program's own frames.
//
// Needs: the web build (WEB_BUILD, default build-web/), the native reference
// helper (WEB_REFERENCE, default build-debug/tests/web-reference) and an X
// display for it, and chromium on PATH (or CHROMIUM).

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { serve } from '../../web/serve.mjs';
import { frameCounter, launch } from '../../tools/web/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const buildDir = path.resolve(process.env.WEB_BUILD || path.join(root, 'build-web'));
const siteDir = path.join(buildDir, 'site');
const referenceHelper = path.resolve(
  process.env.WEB_REFERENCE || path.join(root, 'build-debug/tests/web-reference'));
const pictureDir = path.join(buildDir, 'pictures');
const title = 'Tópicos em Computação Gráfica - Teste com STENCIL Buffer.';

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

function decode({ width, height, rgb }) {
  return { width, height, rgb: Buffer.from(rgb, 'base64') };
}

// The picture of a frame at least a few frames ahead of the one now drawn,
// and its number: far enough that whatever was sent before has reached the
// lights, which follow the diamond one frame late. With a spin angle, the
// first such frame that shows the cube turned so (2 degrees a frame, from 0).
async function captureAhead(page, ahead = 40, angle = undefined) {
  const frame = await page.evaluate((n, turn) => {
    let next = demoFrames.count + n;
    while (turn !== undefined && (2 * (next - 1)) % 360 !== turn) next += 1;
    demoFrames.picture = null;
    demoFrames.captureAt = next;
    return next;
  }, ahead, angle);
  await page.waitForFunction(() => demoFrames.picture !== null, { timeout: 30000 });
  return { frame, picture: decode(await page.evaluate(() => demoFrames.picture)) };
}

// The canvas as it is now, bottom row first like a frame capture.
async function readCanvas(page) {
  return decode(await page.evaluate(
    () => demoFrames.read(document.getElementById('canvas').getContext('webgl'))));
}

// The native program's frame, from the reference helper, bottom row first.
function nativeFrame(width, height, frame, right, up) {
  const file = path.join(os.tmpdir(), `web-reference-${process.pid}.ppm`);
  execFileSync(referenceHelper, [width, height, frame, right, up, file].map(String),
    { stdio: ['ignore', 'ignore', 'inherit'], timeout: 60000 });
  const data = fs.readFileSync(file);
  fs.rmSync(file);
  const header = data.toString('latin1', 0, 32).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  const w = Number(header[1]);
  const h = Number(header[2]);
  const rows = data.subarray(header[0].length);
  const rgb = Buffer.alloc(w * h * 3);
  for (let y = 0; y < h; ++y) {
    rows.copy(rgb, y * w * 3, (h - 1 - y) * w * 3, (h - y) * w * 3);
  }
  return { width: w, height: h, rgb };
}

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

function savePicture(picture, name) {
  fs.mkdirSync(pictureDir, { recursive: true });
  const { width, height, rgb } = picture;
  const rows = Buffer.alloc(rgb.length);
  for (let y = 0; y < height; ++y) {
    rgb.copy(rows, (height - 1 - y) * width * 3, y * width * 3, (y + 1) * width * 3);
  }
  const ppm = path.join(pictureDir, `${name}.ppm`);
  fs.writeFileSync(ppm, Buffer.concat([Buffer.from(`P6\n${width} ${height}\n255\n`), rows]));
  try {
    execFileSync('convert', [ppm, path.join(pictureDir, `${name}.png`)], { stdio: 'ignore' });
    fs.rmSync(ppm);
  } catch {
    // without ImageMagick the PPM stays
  }
}

const frameCount = (page) => page.evaluate(() => demoFrames.count);
const sleep = (ms) => new Promise((resolve) => { setTimeout(resolve, ms); });

let server;
let url;

before(async () => {
  fs.rmSync(pictureDir, { recursive: true, force: true });
  server = await serve(siteDir, 0);
  url = `http://127.0.0.1:${server.address().port}/`;
});

after(() => server?.close());

describe('in Chromium with WebGL', () => {
  let browser;
  let page;
  const errors = [];

  before(async () => {
    browser = await launch();
    page = await browser.newPage();
    page.on('pageerror', (error) => errors.push(error.message));
    await page.evaluateOnNewDocument(frameCounter);
    await page.goto(url);
    await page.waitForFunction(() => demoFrames.count > 2, { timeout: 30000 });
  });

  after(() => browser?.close());

  test('the canvas is the window: the viewport, with depth and stencil buffers and the title', async () => {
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
      };
    });
    assert.equal(window.title, title);
    assert.deepEqual(window.size, [500, 500]);
    assert.deepEqual(window.viewport, [500, 500]);
    assert.equal(window.attributes.stencil, true);
    assert.equal(window.attributes.depth, true);
    assert.ok(window.stencilBits >= 1, `${window.stencilBits} stencil bits`);
    assert.ok(window.depthBits >= 16, `${window.depthBits} depth bits`);
  });

  test('the first frame, lit through the mask\'s last cell, matches the native one', async (t) => {
    const first = decode(await page.evaluate(() => demoFrames.first));
    assertSamePicture(t, first, nativeFrame(500, 500, 1, 0, 0), 'frame 1');
  });

  test('a frame matches the native program\'s frame of the same number', async (t) => {
    const { frame, picture } = await captureAhead(page, 20);
    assertSamePicture(t, picture, nativeFrame(500, 500, frame, 0, 0), `frame ${frame}`);
  });

  test('25 right and 15 up move the diamond to (5, 3), as natively', async (t) => {
    for (let i = 0; i < 25; ++i) await page.keyboard.press('ArrowRight');
    for (let i = 0; i < 15; ++i) await page.keyboard.press('ArrowUp');
    // The README's pair of pictures: the spinning cube turned to show its lit faces.
    const { frame, picture } = await captureAhead(page, 3, 30);
    const native = nativeFrame(500, 500, frame, 25, 15);
    const r = assertSamePicture(t, picture, native, `frame ${frame}, diamond at (5, 3)`);
    assert.ok(r.diamondPixels > 4000, `${r.diamondPixels} diamond pixels`);
    savePicture(picture, 'chromium');
    savePicture(native, 'native');
  });

  test('other keys change nothing', async (t) => {
    const before = await frameCount(page);
    for (const key of ['q', 'Q', 'a', 'z', 'Space', 'Enter', 'Tab', 'Backspace', 'Delete', 'F1',
      'F12', 'Home', 'End', 'PageUp', 'Insert', 'Shift', 'Control', 'Alt']) {
      await page.keyboard.press(key);
    }
    const { frame, picture } = await captureAhead(page);
    assert.ok(frame > before + 2, 'it stopped drawing');
    assertSamePicture(t, picture, nativeFrame(500, 500, frame, 25, 15), `frame ${frame}`);
  });

  test('a resize to 1000 x 500 reshapes the canvas and rebuilds the mask', async (t) => {
    await page.setViewport({ width: 1000, height: 500, deviceScaleFactor: 1 });
    await page.waitForFunction(() => document.getElementById('canvas').width === 1000);
    const { frame, picture } = await captureAhead(page);
    assert.deepEqual([picture.width, picture.height], [1000, 500]);
    assertSamePicture(t, picture, nativeFrame(1000, 500, frame, 25, 15), `frame ${frame} at 1000 x 500`);
  });

  test('Escape stops the frames with status 0 and leaves the last picture', async (t) => {
    await page.keyboard.press('Escape');
    const last = await frameCount(page);
    await sleep(500);
    assert.equal(await frameCount(page), last, 'frames went on after Escape');
    assert.equal(await page.evaluate(() => document.body.dataset.exitStatus), '0');
    assertSamePicture(t, await readCanvas(page), nativeFrame(1000, 500, last, 25, 15),
      `the last frame, ${last}`);
    assert.deepEqual(errors, []);
  });
});

describe('in Chromium without WebGL', () => {
  test('the page says so in one sentence instead of a blank canvas', async () => {
    const browser = await launch('chromium', { webgl: false });
    try {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(frameCounter);
      await page.goto(url);
      const text = await page.$eval('body', (body) => body.innerText.trim());
      assert.match(text, /^This demo needs WebGL with a stencil buffer, and this browser does not offer it\.$/);
      assert.equal(await page.$('canvas'), null);
      await sleep(300);
      assert.equal(await frameCount(page), 0);
    } finally {
      await browser.close();
    }
  });
});
