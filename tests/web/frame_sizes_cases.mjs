// The explorer in the frames a page is put in: the README's own 500 x 500
// course frame, a laptop, and touch screens of phones both ways up, each over
// a table of states that holds the explorer's longest caption (which the
// native program finds by walking every combination of its keys). In every
// state at every size: each control (button or link) wholly in view or
// wholly scrolled out of it, at rest and after a scroll of its panel; no
// label wider or higher than its button; the code's long lines wrapped, or a
// mark where they go on sideways, and the step's marked line in view; the
// page itself never scrolling; the picture the same size whatever the panels
// hold. At 500 x 500 the picture keeps at least 340 px on its shorter side,
// with at least 8 whole controls and 8 whole lines of code in view.

import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';

import { watch } from '../../support/web/browser.mjs';
import { axeViolations } from './page_checks.mjs';
import { root } from './page_session.mjs';

const referenceHelper = path.resolve(
  process.env.WEB_REFERENCE || path.join(root, 'build-debug/tools/web-reference'));

const desktops = [{ width: 500, height: 500 }, { width: 1280, height: 800 }];
const phones = [{ width: 844, height: 390 }, { width: 390, height: 844 }, { width: 360, height: 800 }];
const frame = desktops[0];

// The keys of the explorer's longest caption, from the native program: once,
// for both browsers.
let longest;
function longestCaption() {
  longest ??= (async () => {
    const file = path.join(os.tmpdir(), `web-reference-longest-${process.pid}.txt`);
    await promisify(execFile)(referenceHelper, ['--longest-caption', file], { timeout: 60000 });
    const [keys, caption] = fs.readFileSync(file, 'utf8').split('\n');
    fs.rmSync(file);
    return { keys, caption };
  })();
  return longest;
}

// The states, each by the keys that give it from the explorer's start.
function states(longest) {
  return [
    { name: 'the explorer as it opens', keys: '' },
    { name: 'the stencil buffer', keys: 's' },
    { name: 'step 1 of the frame', keys: '.' },
    { name: 'step 4, the cube pass', keys: '.'.repeat(4) },
    { name: 'step 5, the comparisons changed, every switch on', keys: `tmlpe ${'c'.repeat(2)}${'v'.repeat(3)}${'.'.repeat(5)}` },
    { name: `the longest caption (${longest.caption.length} characters)`, keys: longest.keys, caption: longest.caption },
  ];
}

// What the page shows, read as a user meets it: each control's box against
// the part of it that its scrolling panels, the side and the viewport leave
// in sight; labels against their buttons; the picture; the code panel.
function measure() {
  const rect = (element) => element.getBoundingClientRect();
  const canvas = document.getElementById('canvas');
  const shown = (element) => element.getClientRects().length > 0;
  const inSight = (element) => {
    const r = rect(element);
    let [left, top, right, bottom] = [r.left, r.top, r.right, r.bottom];
    for (let up = element.parentElement; up; up = up.parentElement) {
      const style = getComputedStyle(up);
      if (style.overflowX === 'visible' && style.overflowY === 'visible') continue;
      const b = rect(up);
      [left, top, right, bottom] = [Math.max(left, b.left), Math.max(top, b.top),
        Math.min(right, b.right), Math.min(bottom, b.bottom)];
    }
    [left, top, right, bottom] = [Math.max(left, 0), Math.max(top, 0),
      Math.min(right, window.innerWidth), Math.min(bottom, window.innerHeight)];
    return { width: Math.max(0, right - left), height: Math.max(0, bottom - top) };
  };
  const controls = [...document.querySelectorAll('button, a[href]')]
    .filter((element) => shown(element) && !element.closest('dialog')).map((element) => {
      const r = rect(element);
      const seen = inSight(element);
      const name = element.getAttribute('aria-label') || element.textContent.trim();
      const whole = Math.abs(seen.width - r.width) < 0.5 && Math.abs(seen.height - r.height) < 0.5;
      const none = seen.width < 0.5 || seen.height < 0.5;
      return { name, whole, cut: !whole && !none, size: [r.width, r.height],
        overflows: element.scrollWidth > element.clientWidth || element.scrollHeight > element.clientHeight
          ? `${element.scrollWidth} x ${element.scrollHeight} in ${element.clientWidth} x ${element.clientHeight}` : '' };
    });
  const hintShown = (id) => document.getElementById(id) !== null && shown(document.getElementById(id));
  const more = (element) => element.scrollHeight > element.clientHeight + 1;
  const caption = document.getElementById('caption');
  const code = document.getElementById('code-panel');
  let lines = null;
  if (shown(code)) {
    const box = rect(code);
    const whole = (r) => r.top >= box.top - 0.5 && r.bottom <= box.bottom + 0.5;
    const mark = code.querySelector('mark');
    lines = { whole: [...code.querySelectorAll('.code-line')].filter((l) => whole(rect(l))).length,
      mark: mark ? whole(rect(mark)) : null,
      sideways: code.scrollWidth > code.clientWidth + 1, sideMark: hintShown('code-side-hint'),
      more: more(code), mark2: hintShown('code-hint') };
  }
  const root = document.scrollingElement;
  const c = rect(canvas);
  return { canvas: [c.left, c.top, c.width, c.height], buffer: [canvas.width, canvas.height],
    ratio: window.devicePixelRatio, controls,
    caption: { text: caption.textContent, more: more(caption), mark: hintShown('caption-hint') },
    panel: { more: more(document.getElementById('panel')), mark: hintShown('scroll-hint') },
    lines, pageScrolls: root.scrollHeight > window.innerHeight || root.scrollWidth > window.innerWidth };
}

// The page laid out for the viewport, the canvas reshaped to its box.
const settled = (page, size) => page.waitForFunction(({ width, height }) => {
  const canvas = document.getElementById('canvas');
  const box = canvas.getBoundingClientRect();
  return window.innerWidth === width && window.innerHeight === height && window.Module.calledRun &&
    document.getElementById('caption').textContent !== '' &&
    canvas.width === Math.round(box.width * devicePixelRatio) &&
    canvas.height === Math.round(box.height * devicePixelRatio);
}, { timeout: 10000 }, size);

// A scroller at rest: the same scroll offset over a few animation frames.
const atRest = (page, id) => page.waitForFunction((which) => new Promise((resolve) => {
  const scroller = document.getElementById(which);
  const start = scroller.scrollTop;
  let frames = 0;
  const next = () => {
    if (scroller.scrollTop !== start) resolve(false);
    else if (++frames === 4) resolve(true);
    else requestAnimationFrame(next);
  };
  requestAnimationFrame(next);
}), { timeout: 5000 }, id);

// A state from the explorer's start: the explorer left and opened again
// (every view and switch gone), then its keys as its buttons press them.
async function enter(page, size, keys) {
  await page.evaluate(() => document.getElementById('look-inside').click());
  await page.evaluate(() => document.getElementById('look-inside').click());
  await page.waitForFunction(() => document.getElementById('look-inside').getAttribute('aria-pressed') === 'true');
  await page.evaluate((list) => { for (const key of list) window.pageKeys.tap(key); }, [...keys]);
  await settled(page, size);
  // The code panel follows the frame that ran the step, a frame after the keys.
  await page.waitForFunction(() => document.getElementById('code-panel').dataset.step ===
    String(window.Module.explorerState().step), { timeout: 10000 });
}

function assertLaidOut(m, what, { touch, picture }) {
  assert.ok(!m.pageScrolls, `${what}: the page itself scrolls`);
  assert.deepEqual(m.buffer, m.canvas.slice(2).map((n) => Math.round(n * m.ratio)),
    `${what}: the canvas's buffer is not its size on the page`);
  if (picture) assert.deepEqual(m.canvas, picture, `${what}: the picture changed size`);
  for (const c of m.controls) {
    assert.ok(!c.cut, `${what}: "${c.name}" is cut by an edge`);
    assert.equal(c.overflows, '', `${what}: the label of "${c.name}" overflows its button`);
    if (touch) {
      assert.ok(c.size[0] >= 44 && c.size[1] >= 44, `${what}: "${c.name}" is ${c.size.join(' x ')}, under a finger's size`);
    }
  }
  assert.ok(!m.caption.more || m.caption.mark, `${what}: the caption holds more than it shows and does not say so`);
  assert.ok(!m.panel.more || m.panel.mark, `${what}: the panel holds more than it shows and does not say so`);
  if (m.lines) {
    assert.ok(!m.lines.sideways || m.lines.sideMark, `${what}: the code's lines go on sideways with no mark`);
    assert.ok(!m.lines.more || m.lines.mark2, `${what}: the code holds more than it shows and does not say so`);
    if (m.lines.mark !== null) assert.ok(m.lines.mark, `${what}: the step's marked line is out of view`);
  }
}

async function sweep(t, page, sizes, touch, table) {
  for (const size of sizes) {
    await page.setViewport({ ...size, deviceScaleFactor: 1, ...(touch ? { hasTouch: true, isMobile: true } : {}) });
    await settled(page, size);
    let picture;
    for (const state of table) {
      const what = `${state.name} at ${size.width} x ${size.height}`;
      await enter(page, size, state.keys);
      const m = await page.evaluate(measure);
      picture ??= m.canvas;
      assertLaidOut(m, what, { touch, picture });
      const whole = m.controls.filter((c) => c.whole).length;
      if (state.keys === '') {
        t.diagnostic(`${size.width} x ${size.height}: the picture ${m.canvas[2]} x ${m.canvas[3]}, ${whole} whole controls in view`);
      }
      if (state.caption) assert.equal(m.caption.text, state.caption, `${what}: the caption`);
      if (size === frame) {
        assert.ok(Math.min(m.canvas[2], m.canvas[3]) >= 340, `${what}: the picture is ${m.canvas[2]} x ${m.canvas[3]}`);
        assert.ok(whole >= 8, `${what}: ${whole} whole controls in view`);
        // A caption that scrolls takes the focus, so that the keys scroll it.
        if (state.caption) assert.deepEqual(await axeViolations(page), [], `${what}: axe-core's WCAG 2.1 A and AA rules`);
      }
      // The panel scrolled by a wheel and by a script, a part of a row each
      // time: it comes to rest on a row's edge.
      if (m.panel.more) {
        const box = await page.$eval('#panel', (p) => p.getBoundingClientRect().toJSON());
        await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
        await page.mouse.wheel({ deltaY: 30 });
        await atRest(page, 'panel');
        assertLaidOut(await page.evaluate(measure), `${what}, the panel scrolled by a wheel`, { touch, picture });
        await page.evaluate(() => document.getElementById('panel').scrollBy(0, 71));
        await atRest(page, 'panel');
        assertLaidOut(await page.evaluate(measure), `${what}, the panel scrolled by 71 px`, { touch, picture });
      }
      // The code, in its own place or in the panel's.
      const switched = await page.evaluate(() => {
        const toggle = document.getElementById('panel-switch');
        if (toggle.hidden) return false;
        toggle.click();
        return true;
      });
      const code = await page.evaluate(measure);
      assertLaidOut(code, `${what}, with the code`, { touch, picture });
      assert.ok(code.lines, `${what}: no code in view`);
      if (/\./.test(state.keys)) assert.notEqual(code.lines.mark, null, `${what}: no marked line`);
      if (size === frame) assert.ok(code.lines.whole >= 8, `${what}: ${code.lines.whole} whole lines of code in view`);
      if (switched) await page.evaluate(() => document.getElementById('panel-switch').click());
    }
  }
}

// A desktop page through its sizes, and a touch screen's through the phones'
// (Firefox emulates no touch screen: the page is told it has one).
export const cases = [['on a desktop', desktops, false], ['on a touch screen', phones, true]].map(
  ([kind, sizes, touch]) => ({
    name: `${kind}, at ${sizes.map((s) => `${s.width} x ${s.height}`).join(', ')}: every control whole or out of sight, no label overflowing, the code's marked line in view, the picture's size fixed, over states with the longest caption`,
    own: true,
    async run(t, { which, browser, site }) {
      const table = states(await longestCaption());
      const page = await browser.newPage();
      const problems = watch(page);
      try {
        await page.setViewport({ ...sizes[0], deviceScaleFactor: 1, ...(touch ? { hasTouch: true, isMobile: true } : {}) });
        if (touch && which === 'firefox') {
          await page.evaluateOnNewDocument(() => {
            Object.defineProperty(Navigator.prototype, 'maxTouchPoints', { get: () => 5 });
          });
        }
        await page.goto(`${site.url}?explore`);
        await settled(page, sizes[0]);
        assert.equal(await page.evaluate(() => document.documentElement.dataset.touch !== undefined), touch,
          'the page\'s idea of a touch screen');
        await sweep(t, page, sizes, touch, table);
        assert.deepEqual([...problems], []);
      } finally {
        await page.close();
      }
    },
  }));
