// The page as a course site would serve it: ROOT served by a plain static
// server (any file under it, by its path), the page opened at SUB-PATH in
// Chromium; the fifth frame's picture written to OUT as a binary PPM for the
// start-picture check. Fails if any request of the page goes unanswered
// (but for the server root's /favicon.ico, which Chromium asks for by itself
// when a page names no icon: outside the page's folder, the site's to answer).
// Usage: node site_start.mjs ROOT SUB-PATH OUT

import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

import { frameCounter, launch } from '../../tools/web/browser.mjs';

const [root, subPath, out] = process.argv.slice(2);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.png': 'image/png', '.ico': 'image/x-icon', '.css': 'text/css' };

const server = http.createServer((request, response) => {
  const file = path.join(root, decodeURIComponent(new URL(request.url, 'http://x').pathname));
  const target = file.endsWith(path.sep) ? path.join(file, 'index.html') : file;
  if (!target.startsWith(path.resolve(root)) || !fs.existsSync(target) ||
      !fs.statSync(target).isFile()) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'content-type': types[path.extname(target)] || 'application/octet-stream' });
  response.end(request.method === 'HEAD' ? undefined : fs.readFileSync(target));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));

const browser = await launch();
const failures = [];
// Settles as soon as a request fails or the page throws: the frame it waits
// for would then never come.
let failed;
const failure = new Promise((resolve) => { failed = resolve; });
const fail = (what) => {
  failures.push(what);
  failed();
};
try {
  const page = await browser.newPage();
  page.on('requestfailed', (request) => fail(`${request.url()} failed`));
  page.on('pageerror', (error) => fail(`the page threw: ${error.message}`));
  page.on('response', (response) => {
    if (response.status() >= 400 && new URL(response.url()).pathname !== '/favicon.ico') {
      fail(`${response.url()}: ${response.status()}`);
    }
  });
  await page.evaluateOnNewDocument(frameCounter);
  await page.evaluateOnNewDocument(() => { window.demoFrames.captureAt = 5; });
  await page.goto(`http://127.0.0.1:${server.address().port}${subPath}`);
  await Promise.race([failure,
    page.waitForFunction(() => window.demoFrames.picture !== null, { timeout: 30000 })]);
  if (failures.length > 0) throw new Error(failures.join('; '));
  const { width, height, rgb } = await page.evaluate(() => window.demoFrames.picture);
  const bottomFirst = Buffer.from(rgb, 'base64');
  const rows = Buffer.alloc(bottomFirst.length);
  for (let y = 0; y < height; ++y) {
    bottomFirst.copy(rows, (height - 1 - y) * width * 3, y * width * 3, (y + 1) * width * 3);
  }
  fs.writeFileSync(out, Buffer.concat([Buffer.from(`P6\n${width} ${height}\n255\n`), rows]));
} catch (error) {
  console.error(`the page did not start: ${error.message}`);
  process.exitCode = 1;
} finally {
  await browser.close();
  server.close();
}
