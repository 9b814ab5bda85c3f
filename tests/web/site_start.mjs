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

import { frameCounter, launch } from './browser.mjs';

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
try {
  const page = await browser.newPage();
  page.on('requestfailed', (request) => failures.push(`${request.url()} failed`));
  page.on('response', (response) => {
    if (response.status() >= 400 && new URL(response.url()).pathname !== '/favicon.ico') {
      failures.push(`${response.url()}: ${response.status()}`);
    }
  });
  await page.evaluateOnNewDocument(frameCounter);
  await page.evaluateOnNewDocument(() => { window.demoFrames.captureAt = 5; });
  await page.goto(`http://127.0.0.1:${server.address().port}${subPath}`);
  await page.waitForFunction(() => window.demoFrames.picture !== null, { timeout: 30000 });
  const { width, height, rgb } = await page.evaluate(() => window.demoFrames.picture);
  const bottomFirst = Buffer.from(rgb, 'base64');
  const rows = Buffer.alloc(bottomFirst.length);
  for (let y = 0; y < height; ++y) {
    bottomFirst.copy(rows, (height - 1 - y) * width * 3, y * width * 3, (y + 1) * width * 3);
  }
  fs.writeFileSync(out, Buffer.concat([Buffer.from(`P6\n${width} ${height}\n255\n`), rows]));
} finally {
  await browser.close();
  server.close();
}
if (failures.length > 0) {
  console.error(`requests of the page went unanswered: ${failures.join('; ')}`);
  process.exit(1);
}
