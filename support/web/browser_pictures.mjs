// The README's browser pair: node browser_pictures.mjs SITE_DIR REFERENCE_HELPER OUT_DIR
// writes OUT_DIR/browser-chromium.png, the page's frame in headless Chromium
// with the diamond at (5, 3) and the spinning cube at 30 degrees (read from
// its WebGL buffer), and OUT_DIR/browser-native.png, the native program's
// frame of the same number (from the reference helper). The web test makes
// the same frame and compares it with these files.

import path from 'node:path';

import { serve } from '../../scripts/serve.mjs';
import { frameCounter, launch } from './browser.mjs';
import { captureAhead, nativeFrame, writePicture } from './pictures.mjs';

const [siteDir, helper, outDir] = process.argv.slice(2);
const server = await serve(siteDir, 0);
const browser = await launch('chromium');
try {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(frameCounter);
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => demoFrames.count > 2, { timeout: 30000 });
  for (let i = 0; i < 25; ++i) await page.keyboard.press('ArrowRight');
  for (let i = 0; i < 15; ++i) await page.keyboard.press('ArrowUp');
  const { frame, picture } = await captureAhead(page, 40, 30);
  writePicture(picture, path.join(outDir, 'browser-chromium.png'));
  writePicture(nativeFrame(helper, 500, 500, frame, 25, 15), path.join(outDir, 'browser-native.png'));
} finally {
  await browser.close();
  server.close();
}
