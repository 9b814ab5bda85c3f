// The page's code panel against what the program issued: in a walk through
// states where the explorer departs from the program (another comparison
// for each pass, the stencil clear every frame, the lights as intended), at
// the whole frame and at the steps, each of the explorer's calls the panel
// shows is one the last frame recorded as issued (the page's exports of that
// record), where it stands in the program's lines, and each recorded call of
// a function the panel shows is there. One page per browser.

import assert from 'node:assert/strict';

// What the panel shows of the explorer's calls, and what the last frame
// issued in the functions it shows, each as "function: call at the
// program's line (placement)", sorted; run in the page.
function panelAndRecord() {
  const { Module, UTF8ToString } = window;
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
        // The word that differs marked, the program's line beside it.
        const beside = row.querySelector('del')?.textContent;
        const marked = row.querySelector('ins')?.textContent;
        if (beside !== programs || !/^\w+$/.test(marked) || programs.split(/\W+/).includes(marked)) {
          misplaced.push(`${name}: ${row.textContent} (${marked} marked) beside ${programs}`);
        }
      } else {
        // Beside the numbered line before it, else the one after it.
        let k = i;
        while (k >= 0 && !rows[k].dataset.line) --k;
        let j = i;
        while (j < rows.length && !rows[j].dataset.line) ++j;
        const afterLine = k >= 0 ? codeOf(rows[k].textContent) : undefined;
        const beforeLine = j < rows.length ? codeOf(rows[j].textContent) : undefined;
        const record = [];
        for (let n = 0; n < Module._explorerIssuedCount(); ++n) {
          if (UTF8ToString(Module._explorerIssuedCall(n)) === call) {
            record.push(Module._explorerIssuedPlacement(n));
          }
        }
        placement = record.includes(1) && afterLine !== undefined ? 1 : 2;
        programs = placement === 1 ? afterLine : beforeLine;
      }
      shown.push(`${name}: ${call} at ${programs} (${placement})`);
    });
  }
  const issued = [];
  for (let n = 0; n < Module._explorerIssuedCount(); ++n) {
    const name = UTF8ToString(Module._explorerIssuedFunction(n));
    if (!shownFunctions.has(name)) continue;
    issued.push(`${name}: ${UTF8ToString(Module._explorerIssuedCall(n))} at ` +
      `${UTF8ToString(Module._explorerIssuedPrograms(n))} (${Module._explorerIssuedPlacement(n)})`);
  }
  return {
    step: panel.dataset.step, shown: shown.sort(), issued: issued.sort(), misplaced,
    heading: panel.querySelector('h2')?.textContent,
  };
}

// Keys pressed on the canvas, then the step the panel shows and a call it
// must show there.
const walk = [
  { keys: 'ccccc', step: '0',
    shows: 'drawCubes: glStencilFunc(GL_EQUAL, 1, 1); at glStencilFunc(GL_NOTEQUAL, 1, 1); (0)' },
  { keys: '.', step: '1' },
  { keys: 'e', step: '1',
    shows: 'clearFrame: glClear(GL_STENCIL_BUFFER_BIT); at glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); (1)' },
  { keys: 'p.', step: '2',
    shows: 'renderFrame: glLoadIdentity(); at lighting(); (2)' },
  { keys: '..', step: '4',
    shows: 'drawCubes: glStencilFunc(GL_EQUAL, 1, 1); at glStencilFunc(GL_NOTEQUAL, 1, 1); (0)' },
  { keys: 'vv.', step: '5',
    shows: 'drawSquare: glStencilFunc(GL_GREATER, 1, 1); at glStencilFunc(GL_EQUAL, 1, 1); (0)' },
  { keys: '.', step: '0',
    shows: 'drawSquare: glStencilFunc(GL_GREATER, 1, 1); at glStencilFunc(GL_EQUAL, 1, 1); (0)' },
  { keys: 'r', step: '0', shows: 'renderFrame: glMatrixMode(GL_MODELVIEW); at lighting(); (2)' },
];

export const cases = [
  {
    name: 'the code panel shows the explorer\'s calls where the last frame issued them, in the whole frame and at the steps',
    address: '?explore',
    viewport: { width: 1280, height: 800 },
    beforeLoad: `window.panelAndRecord = ${panelAndRecord};`,
    async run(t, { page }) {
      await page.focus('#canvas');
      for (const state of walk) {
        for (const key of state.keys) await page.keyboard.press(key);
        // The panel follows the frame that ran the state: until it shows
        // what that frame issued.
        await page.waitForFunction((step, shows) => {
          const now = window.panelAndRecord();
          return now.step === step && (!shows || now.shown.includes(shows)) &&
            JSON.stringify(now.shown) === JSON.stringify(now.issued);
        }, { timeout: 5000 }, state.step, state.shows).catch(() => {});
        const now = await page.evaluate(() => window.panelAndRecord());
        assert.equal(now.step, state.step, `after ${state.keys}`);
        assert.deepEqual(now.shown, now.issued, `after ${state.keys}: ${now.heading}`);
        assert.deepEqual(now.misplaced, [], `after ${state.keys}`);
        if (state.shows) assert.ok(now.shown.includes(state.shows), `after ${state.keys}: ${now.shown.join('; ')}`);
      }
    },
  },
];
