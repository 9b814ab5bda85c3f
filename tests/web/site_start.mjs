// The page as a course site would serve it: ROOT served by a plain static
// server (any file under it, by its path), the page opened at SUB-PATH in
// Chromium; the fifth frame's picture written to OUT as a binary PPM for the
// start-picture check. Fails if any request of the page goes unanswered or
// the page reports an error.
// Usage: node site_start.mjs ROOT SUB-PATH OUT

import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

import { frameCounter, launch, watch } from '../../support/web/browser.mjs';
import { decode, toPpm } from '../../support/web/pictures.mjs';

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
try {
  const page = await browser.newPage();
  const problems = watch(page);
  await page.evaluateOnNewDocument(frameCounter);
  await page.evaluateOnNewDocument(() => { window.demoFrames.captureAt = 5; });
  await page.goto(`http://127.0.0.1:${server.address().port}${subPath}`);
  // A request that fails or an error ends the wait at once: the frame it
  // waits for would then never come.
  await Promise.race([
    problems.first.then((problem) => { throw new Error(problem); }),
    page.waitForFunction(() => window.demoFrames.picture !== null, { timeout: 30000 })]);
  if (problems.length > 0) throw new Error(problems.join('; '));
  fs.writeFileSync(out, toPpm(decode(await page.evaluate(() => window.demoFrames.picture))));
} catch (error) {
  console.error(`the page did not start: ${error.message}`);
  process.exitCode = 1;
} finally {
  await browser.close();
  server.close();
}
