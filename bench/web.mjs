// Frames per second of the web build in Debian's headless Chromium (WebGL on
// SwiftShader): node bench/web_fps.mjs BUILD_DIR SECONDS RUNS. Frames are
// counted by the same page hook as the web test's, over SECONDS after a
// second of warm-up, in a fresh browser for each run; prints the medians.
// Emscripten's GLUT runs the idle handler from 4 ms timers, the least that
// HTML allows once timers nest, so the page's ceiling is the rate of an empty
// loop of such timers, measured the same way.

import { frameCounter, launch } from '../tools/web/browser.mjs';
import { serve } from '../web/serve.mjs';

const [buildDir, seconds = '5', runs = '3'] = process.argv.slice(2);
const sleep = (ms) => new Promise((resolve) => { setTimeout(resolve, ms); });
const sample = (page) => page.evaluate(() => [demoFrames.count, performance.now()]);
const timerLoop = `<script>
  window.demoFrames = { count: 0 };
  (function tick() { demoFrames.count += 1; setTimeout(tick, 4); })();
</script>`;

async function median(width, height, open) {
  const rates = [];
  for (let run = 0; run < Number(runs); ++run) {
    const browser = await launch();
    try {
      const page = await browser.newPage();
      await page.setViewport({ width, height, deviceScaleFactor: 1 });
      await open(page);
      await page.waitForFunction(() => demoFrames.count > 0, { timeout: 30000 });
      await sleep(1000);
      const [frames0, time0] = await sample(page);
      await sleep(Number(seconds) * 1000);
      const [frames1, time1] = await sample(page);
      rates.push(((frames1 - frames0) * 1000) / (time1 - time0));
    } finally {
      await browser.close();
    }
  }
  rates.sort((a, b) => a - b);
  return rates[Math.floor(rates.length / 2)].toFixed(0).padStart(8);
}

const server = await serve(`${buildDir}/site`, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
console.log(`${'window'.padEnd(12)} ${'fps'.padStart(8)} ${'4 ms timer loop'.padStart(16)}`);
try {
  for (const [width, height] of [[500, 500], [1000, 1000]]) {
    const demo = await median(width, height, async (page) => {
      await page.evaluateOnNewDocument(frameCounter);
      await page.goto(url);
    });
    const ceiling = await median(width, height, (page) => page.setContent(timerLoop));
    console.log(`${`${width}x${height}`.padEnd(12)} ${demo} ${ceiling.padStart(16)}`);
  }
} finally {
  server.close();
}
