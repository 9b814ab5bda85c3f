// The page where it is put: its server's files and paths, its size, the
// folder copied and opened from disk, served by a plain static server under
// a sub-path, and in a 500 x 500 frame of a course's page.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { watch } from '../../support/web/browser.mjs';
import { axeViolations } from './page_checks.mjs';
import {
  assertLayout, assertStarts, assertTitle, buildDir, click, explorerLabels, open, root, siteDir, title,
} from './page_session.mjs';

export const checks = [
  {
    name: 'the server answers HEAD with the page\'s headers and no body',
    async run({ url }) {
      const response = await fetch(url, { method: 'HEAD' });
      assert.equal(response.status, 200);
      assert.equal(Number(response.headers.get('content-length')),
        fs.statSync(path.join(siteDir, 'index.html')).size);
      assert.equal((await response.arrayBuffer()).byteLength, 0);
    },
  },
  // Every file of the site folder, text as UTF-8 plain text, and nothing
  // outside it however the path climbs.
  {
    name: 'the server serves every file of the site folder and nothing outside it',
    async run({ server }) {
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
    },
  },
  // The page's size: within the budget docs/web.md states (a course site may
  // have a quota), and about the size it gives (a tenth of a KB either way is
  // no change; a fifth of the size is).
  {
    name: 'the page is within the size docs/web.md gives it, and about the size it says',
    run() {
      const doc = fs.readFileSync(path.join(root, 'docs/web.md'), 'utf8').replace(/\s+/g, ' ');
      const said = doc.match(/`index\.html`, about (\d+) KB \(the tests hold it within (\d+) KB/);
      assert.ok(said, 'docs/web.md gives no size and budget of `index.html`');
      const [about, budget] = [Number(said[1]) * 1000, Number(said[2]) * 1000];
      const size = fs.statSync(path.join(siteDir, 'index.html')).size;
      assert.ok(size <= budget, `index.html is ${size} bytes, over its budget of ${budget}`);
      assert.ok(Math.abs(size - about) <= size / 5,
        `index.html is ${size} bytes, not about ${about} as docs/web.md says`);
    },
  },
];

export const cases = [
  {
    name: 'in a 500 x 500 frame of a course page: Tab goes in and out again, the explorer\'s controls stay off the picture, no axe violation',
    own: true,
    async run(t, { browser, site }) {
      const page = await browser.newPage();
      const problems = watch(page);
      await page.setViewport({ width: 700, height: 800, deviceScaleFactor: 1 });
      await page.goto(`http://127.0.0.1:${site.course.port}/course/graphics/lesson.html`);
      const frame = await (await page.waitForSelector('iframe')).contentFrame();
      await frame.waitForFunction(() => window.Module?.calledRun === true && document.getElementById('caption').textContent !== '',
        { timeout: 30000 });
      const inFrame = await assertLayout(frame, { what: 'the explorer in a 500 x 500 frame' });
      // Large, beside the caption and two rows of controls.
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
      const tabbed = [];
      // (The frame's stops and a few more: a Tab trap shows as a path that
      // never gets out.)
      // (In a frame this low the language switch follows the explorer's
      // buttons, in their panel.)
      const stops = ['frame: canvas', 'frame: licences-link', 'frame: look-inside', 'frame: panel-switch',
        ...explorerLabels.map((l) => `frame: ${l}`), 'frame: language', 'after'];
      for (let i = 0; i < stops.length + 5 && (tabbed.at(-1) !== 'after'); ++i) {
        await page.keyboard.press('Tab');
        tabbed.push(await where());
      }
      assert.deepEqual(tabbed, stops);
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      assert.equal(await where(), 'frame: language');
      assert.deepEqual([...problems], []);
      await page.close();
    },
  },
  {
    name: 'a copied folder\'s index.html opened from disk starts, and its address follows the explorer',
    own: true,
    async run(t, { browser, which, site }) {
      const address = pathToFileURL(path.join(site.copies, 'copied/index.html')).href;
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
    async run(t, { browser, which, site }) {
      const { page, problems } = await open(browser,
        `http://127.0.0.1:${site.course.port}/course/graphics/stencil-demo/`);
      await assertStarts(t, page, `${which} the first frame on a course site`);
      assert.equal(await page.title(), title);
      assert.deepEqual([...problems], []);
      await page.close();
    },
  },
];
