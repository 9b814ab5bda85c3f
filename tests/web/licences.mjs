// The page's "Licences" link as a learner meets it, from disk: FOLDER's
// index.html opened as a file in Chromium (with ?explore, so that the
// explorer's corner control shows), the link focused and opened with Enter; its dialog must show LICENSE.txt and NOTICES.txt of the same folder,
// word for word, and keep the keys from the program: Escape closes it and the
// program goes on, and takes the keys again. Fails with one line saying what
// was wrong.
// Usage: node licences.mjs FOLDER [SCREENSHOT.png]

import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { frameCounter, launch, watch } from '../../support/web/browser.mjs';

const [folder, screenshot] = process.argv.slice(2);
const expected = `${fs.readFileSync(path.join(folder, 'LICENSE.txt'), 'utf8')}\n${
  fs.readFileSync(path.join(folder, 'NOTICES.txt'), 'utf8')}`;

function check(condition, message) {
  if (!condition) throw new Error(message);
}

const browser = await launch();
try {
  const page = await browser.newPage();
  const problems = watch(page);
  await page.evaluateOnNewDocument(frameCounter);
  await page.goto(`${pathToFileURL(path.join(folder, 'index.html')).href}?explore`);
  await page.waitForFunction(() => window.demoFrames.count > 2, { timeout: 30000 });

  // Beside "Look inside": on its row, to its left.
  const boxes = await page.evaluate(() => {
    const box = (element) => element && element.getBoundingClientRect().toJSON();
    return { link: box(document.getElementById('licences-link')),
      toggle: box(document.getElementById('look-inside')) };
  });
  check(boxes.link && boxes.toggle, 'no "Licences" link or no "Look inside" control');
  // Beside it in a row, or right above it in a column.
  const inRow = Math.abs(boxes.link.top - boxes.toggle.top) < 2 && boxes.link.right <= boxes.toggle.left;
  const inColumn = Math.abs(boxes.link.left - boxes.toggle.left) < 2 && boxes.link.bottom <= boxes.toggle.top &&
    boxes.toggle.top - boxes.link.bottom < 12;
  check(inRow || inColumn, `the link is not beside "Look inside": ${JSON.stringify(boxes)}`);

  // Focused, as Tab or a screen reader brings it there, and Enter.
  await page.focus('#licences-link');
  check(await page.evaluate(() => document.activeElement.id === 'licences-link'),
    'the "Licences" link takes no focus');
  await page.keyboard.press('Enter');
  const shown = await page.evaluate(() => {
    const dialog = document.getElementById('licences');
    return { open: dialog.open, name: dialog.getAttribute('aria-labelledby'),
      text: dialog.querySelector('pre').textContent };
  });
  check(shown.open, 'Enter on the link opens no dialog');
  check(shown.text === expected, 'the dialog does not show LICENSE.txt and NOTICES.txt as they are');
  if (screenshot) await page.screenshot({ path: screenshot });

  // Escape is the dialog's: it closes, and the program has not ended.
  await page.keyboard.press('Escape');
  const after = await page.evaluate(() => ({
    open: document.getElementById('licences').open,
    ended: document.body.dataset.exitStatus,
    frames: window.demoFrames.count,
  }));
  check(!after.open, 'Escape does not close the dialog');
  check(after.ended === undefined, 'Escape in the dialog ended the program');
  await page.waitForFunction((seen) => window.demoFrames.count > seen + 2, { timeout: 10000 },
    after.frames);
  // Closed, the keys are the program's again once the focus is back on the
  // picture (on the link they are the browser's): `s` shows the stencil buffer.
  await page.focus('#canvas');
  await page.keyboard.press('s');
  await page.waitForFunction(() => document.title.endsWith(' [stencil buffer]'), { timeout: 5000 })
    .catch(() => { throw new Error('a key after the dialog closed did not reach the program'); });
  check(problems.length === 0, problems.join('; '));
} catch (error) {
  console.error(`licences: ${error.message}`);
  process.exitCode = 1;
} finally {
  await browser.close();
}
