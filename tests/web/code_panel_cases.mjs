// The page's code panel against what the program issued: in a walk through
// states where the explorer departs from the program (another comparison,
// reference and mask for each pass, the stencil clear every frame, the
// lights as intended, the mask pass's calls), at
// the whole frame and at the steps, each of the explorer's calls the panel
// shows is one the last frame recorded as issued (the page's exports of that
// record), where it stands in the program's lines, and each recorded call of
// a function the panel shows is there. One page per browser.

import assert from 'node:assert/strict';

// What the panel shows of the explorer's calls, and what the last frame
// issued (and the mask was last written with) in the functions it shows,
// each as "function: call at the program's line (placement)", sorted; run in
// the page.
function panelAndRecord() {
  const ran = window.Module.explorerWhatRan();
  const calls = [...ran.calls, ...ran.maskCalls];
  const codeOf = (line) => line.split('//')[0].trim();
  const sources = window.frameStepSource.functions;
  const panel = document.getElementById('code-panel');
  const shownFunctions = new Set();
  const shown = [];
  const misplaced = [];
  for (const figure of panel.querySelectorAll('figure')) {
    const name = figure.querySelector('figcaption').textContent.split(': ').pop();
    shownFunctions.add(name);
    const source = sources.find((f) => f.name === name);
    const lines = source.text.split('\n');
    const rows = [...figure.querySelectorAll('code > *')];
    rows.forEach((row, i) => {
      const changed = row.classList.contains('code-changed');
      const added = row.classList.contains('code-added');
      if (!changed && !added) return;
      const call = codeOf(row.textContent);
      let placement;
      let programs;
      if (changed) {
        placement = 0;
        programs = codeOf(lines[Number(row.dataset.line) - source.first]);
        // The words that differ marked, from a word's start to a word's end
        // (or the line's), the rest the program's line, which stands beside
        // it.
        const beside = row.querySelector('del')?.textContent;
        const ins = row.querySelector('ins');
        const marked = ins?.textContent ?? '';
        const before = (ins?.previousSibling?.textContent ?? '').trimStart();
        const after = call.slice(before.length + marked.length);
        const theirs = programs.slice(before.length, programs.length - after.length);
        const words = (text) => /^\w/.test(text) && (/\w$/.test(text) || after === '') &&
          !/\w$/.test(before) && !/^\w/.test(after);
        if (beside !== programs || !words(marked) || before + marked + after !== call ||
          !programs.startsWith(before) || !programs.endsWith(after) || theirs === marked ||
          !words(theirs)) {
          misplaced.push(`${name}: ${row.textContent} (${marked} marked) beside ${programs}`);
        }
      } else {
        // Beside the numbered line before it, else the one after it.
        let k = i;
        while (k >= 0 && !rows[k].dataset.line) --k;
        let j = i;
        while (j < rows.length && !rows[j].dataset.line) ++j;
        // (A line the explorer changed stands for the program's beside it.)
        const programsLine = (r) => (r.classList.contains('code-changed')
          ? r.querySelector('del').textContent : codeOf(r.textContent));
        const afterLine = k >= 0 ? programsLine(rows[k]) : undefined;
        const beforeLine = j < rows.length ? programsLine(rows[j]) : undefined;
        const record = calls.filter((c) => c.call === call).map((c) => c.placement);
        placement = record.includes(1) && afterLine !== undefined ? 1 : 2;
        programs = placement === 1 ? afterLine : beforeLine;
      }
      shown.push(`${name}: ${call} at ${programs} (${placement})`);
    });
  }
  const issued = [];
  for (const c of calls) {
    if (!shownFunctions.has(c.function)) continue;
    issued.push(`${c.function}: ${c.call} at ${c.programs} (${c.placement})`);
  }
  return {
    step: panel.dataset.step, shown: shown.sort(), issued: issued.sort(), misplaced,
    heading: panel.querySelector('h2')?.textContent,
  };
}

// Keys pressed on the canvas, a pass's comparison taken round to the one
// named, then the step gone to with the step key; the step the panel then
// shows and a call it must show there.
const walk = [
  { test: ['cubetest', 'GL_EQUAL'], step: '0',
    shows: 'drawCubes: glStencilFunc(GL_EQUAL, 1, 1); at glStencilFunc(GL_NOTEQUAL, 1, 1); (0)' },
  { step: '1' },
  { keys: 'e', step: '1',
    shows: 'clearFrame: glClear(GL_STENCIL_BUFFER_BIT); at glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); (1)' },
  { keys: 'p', step: '2',
    shows: 'renderFrame: glLoadIdentity(); at lighting(); (2)' },
  { step: '4',
    shows: 'drawCubes: glStencilFunc(GL_EQUAL, 1, 1); at glStencilFunc(GL_NOTEQUAL, 1, 1); (0)' },
  { test: ['squaretest', 'GL_GREATER'], step: '5',
    shows: 'drawSquare: glStencilFunc(GL_GREATER, 1, 1); at glStencilFunc(GL_EQUAL, 1, 1); (0)' },
  { step: '0',
    shows: 'drawSquare: glStencilFunc(GL_GREATER, 1, 1); at glStencilFunc(GL_EQUAL, 1, 1); (0)' },
  { keys: 'r', step: '0', shows: 'renderFrame: glMatrixMode(GL_MODELVIEW); at lighting(); (2)' },
  // A pass's reference and mask, and the mask pass's calls in buildStencilMask.
  { keys: 'fgox', step: '0',
    shows: 'drawCubes: glStencilFunc(GL_NOTEQUAL, 2, 2); at glStencilFunc(GL_NOTEQUAL, 1, 1); (0)' },
  { keys: 'wi', step: '0',
    shows: 'buildStencilMask: glStencilOp(GL_INCR, GL_INCR, GL_INCR); at glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE); (0)' },
  { step: '0', shows: 'buildStencilMask: glStencilMask(255); at drawMaskCells(); (1)' },
  { step: '4',
    shows: 'drawCubes: glStencilFunc(GL_NOTEQUAL, 2, 2); at glStencilFunc(GL_NOTEQUAL, 1, 1); (0)' },
  { keys: 'r', step: '0', shows: 'renderFrame: glMatrixMode(GL_MODELVIEW); at lighting(); (2)' },
];

// Presses `key` until the explorer's state says `done`, as a learner would,
// at most `most` times.
async function pressUntil(page, key, most, done, ...args) {
  for (let n = 0; n < most && !(await page.evaluate(done, ...args)); ++n) await page.keyboard.press(key);
}

export const cases = [
  {
    name: 'the code panel shows the explorer\'s calls where the last frame issued them, in the whole frame and at the steps',
    address: '?explore',
    viewport: { width: 1280, height: 800 },
    beforeLoad: `window.panelAndRecord = ${panelAndRecord};`,
    async run(t, { page }) {
      await page.focus('#canvas');
      for (const state of walk) {
        for (const key of state.keys ?? '') await page.keyboard.press(key);
        if (state.test) {
          const [id] = state.test;
          const key = await page.evaluate((which) =>
            window.Module.explorerState().controls.find((c) => c.id === which).key, id);
          await pressUntil(page, key, 8, ([which, wanted]) =>
            window.Module.explorerState().tests[which] === wanted, state.test);
        }
        await pressUntil(page, '.', 6, (wanted) => String(window.Module.explorerState().step) === wanted, state.step);
        // The panel follows the frame that ran the state: until it shows
        // what that frame issued.
        await page.waitForFunction((step, shows) => {
          const now = window.panelAndRecord();
          return now.step === step && (!shows || now.shown.includes(shows)) &&
            JSON.stringify(now.shown) === JSON.stringify(now.issued);
        }, { timeout: 5000 }, state.step, state.shows).catch(() => {});
        const now = await page.evaluate(() => window.panelAndRecord());
        assert.equal(now.step, state.step, `after ${JSON.stringify(state)}`);
        assert.deepEqual(now.shown, now.issued, `after ${JSON.stringify(state)}: ${now.heading}`);
        assert.deepEqual(now.misplaced, [], `after ${JSON.stringify(state)}`);
        if (state.shows) assert.ok(now.shown.includes(state.shows), `after ${JSON.stringify(state)}: ${now.shown.join('; ')}`);
      }
    },
  },
];
