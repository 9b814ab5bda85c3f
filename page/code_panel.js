// The page's code panel: the lines of the frame's step that the picture
// shows, as the build cut them out of the scene's sources
// (window.frameStepSource, made by cmake/frame_steps.cmake): renderFrame with
// the step's line marked, then the functions that line runs, each with its
// file and line numbers. It is text, so that a screen reader reads it and a
// learner can select and copy it (the line numbers stay out of a copy). It
// shows while the explorer's controls do, and follows the step and the
// passes' comparisons through the explorer's state (its `explorerchange`
// event): a pass's glStencilFunc line is shown as it runs, beside the
// program's.
(() => {
  const panel = document.getElementById('code-panel');
  if (!panel || !document.getElementById('canvas')) return;  // no WebGL: nothing to show
  // Step by step, each function it shows: { step, name, file, first, last,
  // marked, text }, the step's own line marked in the first, renderFrame.
  // (Emscripten's optimiser reads no destructuring nor spreading.)
  const functions = window.frameStepSource.functions;
  const steps = window.frameStepSource.steps;
  const source = steps.flatMap((step, i) => step.functions.map((name, k) => Object.assign(
    { step: i + 1, name, marked: k === 0 ? step.marked : 0 }, functions[name])));
  const stepCount = steps.length;
  const page = document.documentElement;
  // A panel that scrolls is reached by the keyboard too.
  panel.tabIndex = 0;

  const element = (name, text, className) => {
    const made = document.createElement(name);
    if (text !== undefined) made.textContent = text;
    if (className) made.className = className;
    return made;
  };

  // The passes' steps, by the id of their comparison in the explorer's state.
  // Their own function's glStencilFunc line is shown as it runs.
  const passKeys = { 4: 'cubetest', 5: 'squaretest' };
  const stencilFunc = /^(\s*glStencilFunc\()(GL_[A-Z]+)(, .*)$/;

  // A glStencilFunc line as the explorer runs it, with a comparison other
  // than the program's: that argument marked, the program's line beside it,
  // so that the row still reads, and copies, as a line of C++.
  function runningLine(row, line, running) {
    const call = line.match(stencilFunc);
    if (!call || call[2] === running) return;
    row.textContent = '';
    row.append(call[1], element('ins', running), call[3],
      element('span', ' // the program\'s: ', 'code-note'), element('del', line.trim()));
    row.classList.add('code-changed');
  }

  // One function's lines, numbered, the marked one in a <mark>; with
  // `running`, the comparison its glStencilFunc now runs with.
  function excerptOf(excerpt, markIt, running) {
    const first = excerpt.first;
    const figure = element('figure', undefined, 'code-excerpt');
    figure.append(element('figcaption',
      `${excerpt.file}, lines ${first}\u2013${excerpt.last}: ${excerpt.name}`));
    const code = element('code');
    excerpt.text.replace(/\n$/, '').split('\n').forEach((line, i) => {
      const number = first + i;
      const row = element(markIt && number === excerpt.marked ? 'mark' : 'span', line, 'code-line');
      row.dataset.line = String(number);
      if (running) runningLine(row, line, running);
      code.append(row, '\n');
    });
    const pre = element('pre');
    pre.append(code);
    figure.append(pre);
    return figure;
  }

  let shown = '';
  function render(step, stepName, tests) {
    // The whole frame: renderFrame, nothing marked.
    const excerpts = source.filter((excerpt) => excerpt.step === Math.max(step, 1));
    const own = step === 0 ? excerpts[0] : excerpts[excerpts.length > 1 ? 1 : 0];
    const heading = step === 0 ? 'The whole frame'
      : `Step ${step} of ${stepCount}: ${stepName}`;
    const where = step === 0
      ? `${own.name} in ${own.file}; Next step goes through it one step at a time.`
      : `${own.name} in ${own.file}`;
    const running = (excerpt) => (excerpt === own && step in passKeys ? tests[passKeys[step]] : undefined);
    panel.replaceChildren(element('h2', heading), element('p', where, 'code-file'),
      ...(step === 0 ? excerpts.slice(0, 1) : excerpts).map((excerpt) =>
        excerptOf(excerpt, step !== 0, running(excerpt))));
    panel.dataset.step = String(step);
  }

  function follow() {
    const running = typeof ABORT !== 'undefined' && !ABORT && Module.calledRun;
    const on = page.dataset.explorer === 'shown';
    if (panel.hidden === on) panel.hidden = !on;
    if (!on || !running) return;
    const state = Module.explorerState();
    const now = JSON.stringify([state.step, state.tests]);
    if (now === shown) return;
    shown = now;
    render(state.step, state.stepName, state.tests);
  }
  document.addEventListener('explorerchange', follow);
  new MutationObserver(follow).observe(page, { attributes: true, attributeFilter: ['data-explorer'] });
  Module.postRun = [].concat(Module.postRun || [], follow);
})();
