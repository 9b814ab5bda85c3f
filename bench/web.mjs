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
//      next, at 500x500 and 1000x1000; beside it, the same loop with nothing
//      but the clear (the page's ceiling, as clear-and-swap is the native
//      program's), the same triangles, stencil and depth state drawn by raw
//      WebGL (bench/raw_webgl.html: the page's own limit in this browser, and
//      the page's cost over it), and the native frame and ceiling
//      (NATIVE_CEILING_MS_...).
// Medians of RUNS runs.

import fs from 'node:fs';

import { browsers, frameCounter, launch } from '../support/web/browser.mjs';
import { serve } from '../web/serve.mjs';

const [siteDir, seconds = '5', runs = '3'] = process.argv.slice(2);
const sleep = (ms) => new Promise((resolve) => { setTimeout(resolve, ms); });
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const names = { chromium: 'Chromium', firefox: 'Firefox' };
const rawPage = fs.readFileSync(new URL('raw_webgl.html', import.meta.url), 'utf8');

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

// The ceiling: a canvas like the program's, cleared and finished back to back.
const clearLoop = `<style>html, body { margin: 0; overflow: hidden; }</style>
<canvas id="canvas" style="display: block; width: 100vw; height: 100vh"></canvas><script>
  const canvas = document.getElementById('canvas');
  canvas.width = innerWidth;
  canvas.height = innerHeight;
  const gl = canvas.getContext('webgl', { alpha: false, antialias: false, depth: true,
    stencil: true, preserveDrawingBuffer: true });
  gl.clearColor(1, 1, 0, 1);
  window.demoFrames = { count: 0 };
  const pixel = new Uint8Array(4);
  const channel = new MessageChannel();
  channel.port1.onmessage = () => {
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
    demoFrames.count += 1;
    channel.port2.postMessage(0);
  };
  channel.port2.postMessage(0);
</script>`;

// Frames back to back, each finished before the next begins.
function backToBack() {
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
    }
    return clear.call(this, mask);
  };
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

async function drawingCost(which, width, height, open) {
  const costs = [];
  for (let run = 0; run < Number(runs); ++run) {
    const browser = await launch(which);
    try {
      const page = await browser.newPage();
      await page.setViewport({ width, height, deviceScaleFactor: 1 });
      await open(page);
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
  console.log(`${'browser'.padEnd(10)} ${'window'.padEnd(10)} ${'frame'.padStart(9)} ${'ceiling'.padStart(9)} ${'raw WebGL'.padStart(9)} ${'/ raw'.padStart(9)} ${'native'.padStart(9)} ${'ceiling'.padStart(9)} ${'/ native'.padStart(9)}`);
  for (const which of browsers) {
    for (const [width, height] of [[500, 500], [1000, 1000]]) {
      const cost = await drawingCost(which, width, height, async (page) => {
        await page.evaluateOnNewDocument(frameCounter);
        await page.evaluateOnNewDocument(backToBack);
        await page.goto(url);
      });
      const ceiling = await drawingCost(which, width, height, (page) => page.setContent(clearLoop));
      const raw = await drawingCost(which, width, height, (page) => page.setContent(rawPage));
      const native = Number(process.env[`NATIVE_FRAME_MS_${width}x${height}`] || 0);
      const nativeCeiling = Number(process.env[`NATIVE_CEILING_MS_${width}x${height}`] || 0);
      const shown = (value) => (value ? ms(value, 3) : '-'.padStart(9));
      console.log(`${names[which].padEnd(10)} ${`${width}x${height}`.padEnd(10)} ${ms(cost, 3)} ${ms(ceiling, 3)} ${ms(raw, 3)} ${ratio(cost, raw).padStart(9)} ${shown(native)} ${shown(nativeCeiling)} ${ratio(cost, native).padStart(9)}`);
    }
  }
} finally {
  server.close();
}
