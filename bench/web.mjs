// The web page in headless Chromium and Firefox, beside the native program:
//   node bench/web.mjs SITE_DIR SECONDS RUNS
// with NATIVE_FIRST_FRAME_MS and NATIVE_FRAME_MS_<W>x<H> from scripts/bench
// for the ratios.
//   1. first frame: from navigation to the first frame drawn and finished (a
//      one-pixel read-back once it is drawn), in a browser already running
//      that has shown the page before (warm, as a learner's is) and in a
//      freshly started one (cold); where the time goes: the page received,
//      the WebGL context asked for and made, the first frame;
//   2. drawing cost: frames back to back (the animation frames replaced by
//      immediate messages), each finished by a one-pixel read-back before the
//      next, at 500x500 and 1000x1000, for three pages driven and counted the
//      same way (backToBack below, and nothing else added to any of them):
//      the page; the same triangles, stencil and depth state drawn by raw
//      WebGL (bench/raw_webgl.html: the page's own limit in this browser, and
//      the page's cost over it); and a canvas that only clears
//      (bench/clear_webgl.html: the floor, when it is below the other two);
//      beside them the native frame and ceiling (NATIVE_CEILING_MS_...);
//   3. the raw WebGL page's picture against the page's, at 500x500 with the
//      spinning cube at 30 degrees: how many pixels differ, and by how much.
// Medians of RUNS runs.

import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { browsers, frameCounter, launch } from '../support/web/browser.mjs';
import { captureAhead } from '../support/web/pictures.mjs';
import { serve } from '../scripts/serve.mjs';

const [siteDir, seconds = '5', runs = '3'] = process.argv.slice(2);
const sleep = (ms) => new Promise((resolve) => { setTimeout(resolve, ms); });
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const names = { chromium: 'Chromium', firefox: 'Firefox' };

// When the page asked for its WebGL context and got it, and when the
// program first cleared (its mask, at the start of its main loop: the
// WebAssembly compiled and started).
function contextTimes() {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (...args) {
    const start = performance.now();
    const context = getContext.apply(this, args);
    window.pageTimes ??= { start, end: performance.now(), main: 0 };
    return context;
  };
  const clear = WebGLRenderingContext.prototype.clear;
  WebGLRenderingContext.prototype.clear = function (mask) {
    if (window.pageTimes && !pageTimes.main) pageTimes.main = performance.now();
    return clear.call(this, mask);
  };
}

// Frames back to back, each finished before the next begins, and counted:
// each begins by clearing the colour buffer, after a one-pixel read-back that
// waits for the last frame to be drawn.
function backToBack() {
  window.demoFrames = { count: 0 };
  const waiting = [];
  const channel = new MessageChannel();
  channel.port1.onmessage = () => waiting.shift()?.(performance.now());
  window.requestAnimationFrame = (callback) => {
    waiting.push(callback);
    channel.port2.postMessage(0);
    return 0;
  };
  const clear = WebGLRenderingContext.prototype.clear;
  const pixel = new Uint8Array(4);
  WebGLRenderingContext.prototype.clear = function (mask) {
    if (mask & this.COLOR_BUFFER_BIT) {
      this.readPixels(0, 0, 1, 1, this.RGBA, this.UNSIGNED_BYTE, pixel);
      demoFrames.count += 1;
    }
    return clear.call(this, mask);
  };
}

// The raw WebGL page's picture against the page's, both at 500x500 with the
// spinning cube at 30 degrees: the pixels whose channels differ by more than
// one step of 255, and the largest difference.
async function samePicture(which, pageUrl, rawUrl) {
  const browser = await launch(which);
  try {
    const pictures = [];
    for (const url of [pageUrl, rawUrl]) {
      const page = await browser.newPage();
      await page.setViewport({ width: 500, height: 500, deviceScaleFactor: 1 });
      await page.evaluateOnNewDocument(frameCounter);
      await page.goto(url);
      await page.waitForFunction(() => demoFrames.count > 2, { timeout: 30000 });
      pictures.push((await captureAhead(page, 10, 30)).picture);
      await page.close();
    }
    const [web, raw] = pictures;
    if (web.width !== raw.width || web.height !== raw.height) {
      return `${web.width}x${web.height} against ${raw.width}x${raw.height}`;
    }
    let differ = 0;
    let largest = 0;
    for (let i = 0; i < web.rgb.length; i += 3) {
      const d = Math.max(...[0, 1, 2].map((c) => Math.abs(web.rgb[i + c] - raw.rgb[i + c])));
      if (d > 1) differ += 1;
      largest = Math.max(largest, d);
    }
    return `${differ} of ${web.width * web.height} pixels differ by more than 1/255 (largest difference ${largest}/255)`;
  } finally {
    await browser.close();
  }
}

async function firstFrame(browser, url) {
  const page = await browser.newPage();
  try {
    await page.evaluateOnNewDocument(contextTimes);
    await page.evaluateOnNewDocument(frameCounter);
    await page.goto(url);
    await page.waitForFunction(() => demoFrames.firstDrawnAt > 0, { timeout: 30000 });
    return await page.evaluate(() => {
      const [navigation] = performance.getEntriesByType('navigation');
      return { received: navigation.responseEnd, contextStart: pageTimes.start,
        contextEnd: pageTimes.end, main: pageTimes.main, drawn: demoFrames.firstDrawnAt };
    });
  } finally {
    await page.close();
  }
}

function summary(samples) {
  const pick = (key) => median(samples.map((s) => s[key]));
  return { received: pick('received'), contextStart: pick('contextStart'),
    contextEnd: pick('contextEnd'), main: pick('main'), drawn: pick('drawn') };
}

async function firstFrames(which, url) {
  const cold = [];
  for (let run = 0; run < Number(runs); ++run) {
    const browser = await launch(which);
    try {
      cold.push(await firstFrame(browser, url));
    } finally {
      await browser.close();
    }
  }
  const warm = [];
  const browser = await launch(which);
  try {
    await firstFrame(browser, url);
    for (let run = 0; run < 2 * Number(runs) + 1; ++run) warm.push(await firstFrame(browser, url));
  } finally {
    await browser.close();
  }
  return { cold: summary(cold), warm: summary(warm) };
}

async function drawingCost(which, width, height, url) {
  const costs = [];
  for (let run = 0; run < Number(runs); ++run) {
    const browser = await launch(which);
    try {
      const page = await browser.newPage();
      await page.setViewport({ width, height, deviceScaleFactor: 1 });
      await page.evaluateOnNewDocument(backToBack);
      await page.goto(url);
      await page.waitForFunction(() => demoFrames.count > 10, { timeout: 30000 });
      await sleep(500);
      const sample = () => page.evaluate(() => [demoFrames.count, performance.now()]);
      const [frames0, time0] = await sample();
      await sleep(Number(seconds) * 1000);
      const [frames1, time1] = await sample();
      costs.push((time1 - time0) / (frames1 - frames0));
    } finally {
      await browser.close();
    }
  }
  return median(costs);
}

const ratio = (value, native) => (native > 0 ? `${(value / native).toFixed(2)}x` : '-');
const ms = (value, digits = 1) => `${value.toFixed(digits)} ms`.padStart(9);

const server = await serve(siteDir, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const benchServer = await serve(path.dirname(fileURLToPath(import.meta.url)), 0);
const benchUrl = `http://127.0.0.1:${benchServer.address().port}/`;
const rawUrl = `${benchUrl}raw_webgl.html`;
const clearUrl = `${benchUrl}clear_webgl.html`;
const nativeFirst = Number(process.env.NATIVE_FIRST_FRAME_MS || 0);
try {
  console.log(`first frame, from navigation (native, from exec: ${nativeFirst ? ms(nativeFirst).trim() : 'not measured'})`);
  console.log(`${'browser'.padEnd(10)} ${'browser'.padEnd(6)} ${'page in'.padStart(9)} ${'ask ctx'.padStart(9)} ${'ctx made'.padStart(9)} ${'main'.padStart(9)} ${'drawn'.padStart(9)} ${'/ native'.padStart(9)}`);
  for (const which of browsers) {
    const { cold, warm } = await firstFrames(which, url);
    for (const [kind, s] of [['warm', warm], ['cold', cold]]) {
      console.log(`${names[which].padEnd(10)} ${kind.padEnd(6)} ${ms(s.received)} ${ms(s.contextStart)} ${ms(s.contextEnd)} ${ms(s.main)} ${ms(s.drawn)} ${ratio(s.drawn, nativeFirst).padStart(9)}`);
    }
  }
  console.log('\ndrawing cost per frame, each frame finished');
  console.log(`${'browser'.padEnd(10)} ${'window'.padEnd(10)} ${'frame'.padStart(9)} ${'clear'.padStart(9)} ${'raw WebGL'.padStart(9)} ${'/ raw'.padStart(9)} ${'native'.padStart(9)} ${'ceiling'.padStart(9)} ${'/ native'.padStart(9)}`);
  for (const which of browsers) {
    for (const [width, height] of [[500, 500], [1000, 1000]]) {
      const cost = await drawingCost(which, width, height, url);
      const ceiling = await drawingCost(which, width, height, clearUrl);
      const raw = await drawingCost(which, width, height, rawUrl);
      const native = Number(process.env[`NATIVE_FRAME_MS_${width}x${height}`] || 0);
      const nativeCeiling = Number(process.env[`NATIVE_CEILING_MS_${width}x${height}`] || 0);
      const shown = (value) => (value ? ms(value, 3) : '-'.padStart(9));
      console.log(`${names[which].padEnd(10)} ${`${width}x${height}`.padEnd(10)} ${ms(cost, 3)} ${ms(ceiling, 3)} ${ms(raw, 3)} ${ratio(cost, raw).padStart(9)} ${shown(native)} ${shown(nativeCeiling)} ${ratio(cost, native).padStart(9)}`);
    }
  }
  console.log('\nthe raw WebGL page\'s picture against the page\'s');
  for (const which of browsers) {
    console.log(`${names[which].padEnd(10)} ${await samePicture(which, url, rawUrl)}`);
  }
} finally {
  server.close();
  benchServer.close();
}
