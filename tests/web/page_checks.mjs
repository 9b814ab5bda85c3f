// What the web tests read off a page as its users meet it: where the canvas
// and every control stand, which keys the page cancels, the page through
// axe-core's WCAG 2.1 A and AA rules, and Lighthouse's accessibility score.

import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const tools = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../support/web');
const require = createRequire(path.join(tools, 'package.json'));
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// The canvas and every control in sight (buttons, links, the caption), as
// CSS-pixel rectangles, with the canvas's drawing-buffer size. A control in
// the scrolling panel is given as much of it as the panel shows (none: no
// width), and the panel and the code panel, each with its mark that it
// scrolls, and whether the page itself could scroll come with them.
export function layout(frame) {
  return frame.evaluate(() => {
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom,
        width: r.width, height: r.height };
    };
    const clip = (b, by) => {
      const left = Math.max(b.left, by.left);
      const top = Math.max(b.top, by.top);
      const right = Math.min(b.right, by.right);
      const bottom = Math.min(b.bottom, by.bottom);
      return { left, top, right: Math.max(left, right), bottom: Math.max(top, bottom),
        width: Math.max(0, right - left), height: Math.max(0, bottom - top) };
    };
    const canvas = document.getElementById('canvas');
    const panel = document.getElementById('panel');
    const panelBox = panel ? box(panel) : null;
    const shown = (element) => element.getClientRects().length > 0;
    const controls = [...document.querySelectorAll('button, a[href], #caption')].filter(shown)
      .map((element) => {
        const inPanel = panel !== null && panel.contains(element);
        const whole = box(element);
        return { name: element.getAttribute('aria-label') || element.textContent.trim(),
          caption: element.id === 'caption', inPanel, whole,
          ...(inPanel ? clip(whole, panelBox) : whole) };
      });
    const hint = document.getElementById('scroll-hint');
    const code = document.getElementById('code-panel');
    const codeHint = document.getElementById('code-hint');
    const root = document.scrollingElement;
    return { canvas: box(canvas), size: [canvas.width, canvas.height],
      ratio: window.devicePixelRatio, viewport: [window.innerWidth, window.innerHeight], controls,
      side: document.getElementById('controls') ? box(document.getElementById('controls')) : null,
      panel: panelBox && shown(panel)
        ? { ...panelBox, more: panel.scrollHeight > panel.clientHeight + 1 } : null,
      hint: hint && shown(hint) ? box(hint) : null,
      code: code && shown(code) ? { ...box(code), more: code.scrollHeight > code.clientHeight + 1 } : null,
      codeHint: codeHint && shown(codeHint) ? box(codeHint) : null,
      pageScrolls: root.scrollHeight > window.innerHeight || root.scrollWidth > window.innerWidth };
  });
}

export const meets = (a, b) =>
  a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

// Whether each key's keydown has its default cancelled, sent to whatever has
// the focus as the keyboard sends it (then its keyup). Each key is
// [key, keyCode, modifiers]. Events made in the page have no default action
// of their own, so F5 here reloads nothing, while the page's cancelling
// shows all the same.
export function cancelled(frame, keys) {
  return frame.evaluate((list) => Object.fromEntries(list.map(([key, keyCode, modifiers]) => {
    const options = { key, keyCode, which: keyCode, bubbles: true, cancelable: true, ...modifiers };
    const target = document.activeElement || document.body;
    const down = new KeyboardEvent('keydown', options);
    target.dispatchEvent(down);
    target.dispatchEvent(new KeyboardEvent('keyup', options));
    const name = Object.keys(modifiers || {}).map((m) => m.replace('Key', '+')).join('') + key;
    return [name, down.defaultPrevented];
  })), keys);
}

// axe-core's WCAG 2.1 A and AA rules over the frame's document: the
// violations, one line each.
export async function axeViolations(frame) {
  const loaded = await frame.evaluate(() => typeof window.axe !== 'undefined');
  if (!loaded) await frame.evaluate(axeSource);
  const violations = await frame.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
    });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
  return violations;
}

// Lighthouse's accessibility category for ADDRESS, in a new tab of the
// Chromium that puppeteer started (its DevTools port), with nothing from
// the network but the page: the score and the audits that failed.
export async function lighthouseAccessibility(browser, address) {
  const { default: lighthouse } = await import(pathToFileURL(require.resolve('lighthouse')).href);
  const port = Number(new URL(browser.wsEndpoint()).port);
  const { lhr } = await lighthouse(address, {
    port, output: 'json', logLevel: 'error', onlyCategories: ['accessibility'],
    formFactor: 'desktop', screenEmulation: { disabled: true },
    // The page draws at every animation frame: its main thread is never
    // quiet, and the load it waits for is over once the page has arrived.
    maxWaitForLoad: 15000, cpuQuietThresholdMs: 0, networkQuietThresholdMs: 0,
    pauseAfterLoadMs: 0, pauseAfterFcpMs: 0,
  });
  const failed = Object.values(lhr.audits).filter((a) => a.score !== null && a.score < 1)
    .map((a) => a.id);
  return { score: lhr.categories.accessibility.score, failed, warnings: lhr.runWarnings };
}
