// The web page in Debian's headless Chromium (WebGL on SwiftShader) and
// Firefox (WebGL on Mesa's llvmpipe), driven through the DevTools protocol and
// WebDriver BiDi by puppeteer-core and compared with the native program's own
// frames; the page as its users meet it: keyboard only, through a screen
// reader's tree, at desktop and phone sizes, from disk, on a course site and
// in a course page's frame.
//
// This file runs the cases; the cases live beside it, one file per concern,
// each named *_cases.mjs and found here by that name (a new file needs no
// other wiring). Such a file exports `cases`, and may export `checks`, run
// once without a browser as check.run(site). A case has a name and either
// run(t, c) or rows (played by rows.mjs, with its picture defaults in
// `defaults`), where c holds which (the browser's name), browser, site
// (url, the page's server's address; course, a plain static server of
// copies, a folder holding the site copied, as copied/ and under
// course/graphics/stencil-demo/ beside course/graphics/lesson.html), and,
// unless the case opens its own tabs (own: true), page and problems of a
// fresh tab at site.url + `address` in `viewport`, `beforeLoad` run in it
// before the page (either may be a function of which); the tab's problems
// must stay none. `only` names the one browser a case needs (it is run in
// that one alone, and fails if that one is not run); `launch` gives
// a browser of its own, launched with those options (such as
// { webgl: false }), for the case alone.
//
// Every case opens the page afresh, so that none depends on what another
// left; the tabs of one browser take turns in one browser instance, the two
// browsers side by side.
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

import { serve } from '../../scripts/serve.mjs';
import { browsers, launch } from '../../support/web/browser.mjs';
import { open, pictureDir, root, siteDir } from './page_session.mjs';
import { play } from './rows.mjs';
import { keepPicturesIn } from './same_picture.mjs';

keepPicturesIn(pictureDir);
const names = { chromium: 'Chromium', firefox: 'Firefox' };

const here = path.dirname(fileURLToPath(import.meta.url));
const files = fs.readdirSync(here).filter((f) => f.endsWith('_cases.mjs')).sort();
const loaded = await Promise.all(files.map((f) => import(pathToFileURL(path.join(here, f)).href)));
const cases = loaded.flatMap((m) => m.cases || []);
const checks = loaded.flatMap((m) => m.checks || []);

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

// A course's page with the demo in a frame, between two links of its own: the
// frame is the README's snippet, so that what it offers teachers is tested.
const snippet = fs.readFileSync(path.join(root, 'README.md'), 'utf8').match(/<iframe [^\n]*<\/iframe>/)[0];
const lesson = `<!doctype html><html lang="en"><head><meta charset="utf-8"><title>Lesson 7</title>
<link rel="icon" href="data:,"></head>
<body><main><h1>Lesson 7: the stencil buffer</h1><p><a id="before" href="#before">Before the demo</a></p>
${snippet}
<p><a id="after" href="#after">After the demo</a></p></main></body></html>`;

const site = {};

before(async () => {
  fs.rmSync(pictureDir, { recursive: true, force: true });
  site.server = await serve(siteDir, 0);
  site.url = `http://127.0.0.1:${site.server.address().port}/`;
  // The site folder copied as a learner copies it, and as a teacher puts it
  // under a course's pages.
  site.copies = fs.mkdtempSync(path.join(os.tmpdir(), 'stencil-site-'));
  fs.cpSync(siteDir, path.join(site.copies, 'copied'), { recursive: true });
  fs.cpSync(siteDir, path.join(site.copies, 'course/graphics/stencil-demo'), { recursive: true });
  fs.writeFileSync(path.join(site.copies, 'course/graphics/lesson.html'), lesson);
  site.course = await staticServer(site.copies);
});

after(() => {
  site.server?.close();
  site.course?.stop();
  if (site.copies) fs.rmSync(site.copies, { recursive: true, force: true });
});

for (const check of checks) test(check.name, () => check.run(site));

// One case in one browser: its tab opened unless it opens its own.
async function runCase(t, c, which, browser) {
  const run = c.rows ? (tt, context) => play(tt, context, c.rows, c.defaults) : c.run;
  if (c.own) {
    await run(t, { which, browser, site });
    return;
  }
  const given = (value) => (typeof value === 'function' ? value(which) : value);
  const { page, problems } = await open(browser, site.url + (c.address || ''),
    given(c.viewport), given(c.beforeLoad));
  try {
    await run(t, { which, browser, site, page, problems });
    assert.deepEqual([...problems], []);
  } finally {
    await page.close();
  }
}

// A browser that did not start fails every case it was to run, with the
// reason; a case is not run, nor reported, in a browser it does not name, and
// a case that names a browser outside the run fails.
const starting = (which, options) => {
  const started = launch(which, options);
  started.catch(() => {});
  return async () => {
    try {
      return await started;
    } catch (error) {
      throw new Error(`${names[which]} did not start: ${error.message}`);
    }
  };
};
for (const c of cases.filter((k) => k.only && !browsers.includes(k.only))) {
  test(c.name, () => assert.fail(`it names ${c.only}, which is not one of the browsers run (${browsers.join(', ')})`));
}

// The browsers side by side: most of a case is waiting for frames to come.
describe('in each browser', { concurrency: true }, () => {
  for (const which of browsers) {
    const named = cases.filter((k) => !k.only || k.only === which);
    describe(`in ${names[which]}`, { concurrency: 1 }, () => {
      let browser;
      before(() => {
        browser = starting(which);
      });
      after(async () => { await (await browser?.().catch(() => null))?.close(); });

      for (const c of named.filter((k) => !k.launch)) {
        test(c.name, async (t) => runCase(t, c, which, await browser()));
      }
    });

    // A browser of its own, beside the shared one.
    for (const c of named.filter((k) => k.launch)) {
      describe(`in ${names[which]} ${c.launch.webgl === false ? 'without WebGL' : 'alone'}`, () => {
        test(c.name, async (t) => {
          const browser = await starting(which, c.launch)();
          try {
            await runCase(t, c, which, browser);
          } finally {
            await browser.close();
          }
        });
      });
    }
  }
});
