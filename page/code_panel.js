// The page's code panel: the lines of the frame's step that the picture
// shows, as the build cut them out of the scene's sources
// (window.frameStepSource, made by cmake/frame_steps.py): renderFrame with
// the step's line marked, then the functions that line runs, each with its
// file and line numbers; in the whole frame, renderFrame and the functions
// where the explorer departs from the program. It is text, so that a screen
// reader reads it and a learner can select and copy it (the line numbers
// stay out of a copy). It shows while the explorer's controls do, and the
// program tells it (Module.whatRan) when a frame has run another step or
// issued other calls of its own: those stand where they ran, the program's
// line beside each it took the place of. In the whole frame, when the mask
// was last written with calls of the explorer's, buildStencilMask follows
// with them in place.
(() => {
  const panel = document.getElementById('code-panel');
  if (!panel || !document.getElementById('canvas')) return;  // no WebGL: nothing to show
  const functions = window.frameStepSource.functions;
  const steps = window.frameStepSource.steps;
  const page = document.documentElement;
  // A panel that scrolls is reached by the keyboard too.
  panel.tabIndex = 0;
  // How an issued call stands at the program's line (explore.h's Placement).
  const instead = 0;
  const after = 1;
  const before = 2;

  const element = (name, text, className) => {
    const made = document.createElement(name);
    if (text !== undefined) made.textContent = text;
    if (className) made.className = className;
    return made;
  };

  // A line's code, as the record names the program's line: without its
  // comment and the spaces around it.
  const codeOf = (line) => line.split('//')[0].trim();

  // The explorer's call in place of the program's line: the words that
  // differ marked, the program's line beside it, so that the row still
  // reads, and copies, as a line of C++.
  function changedRow(row, indent, issued) {
    const call = issued.call.split(/(\w+)/);
    const programs = issued.programs.split(/(\w+)/);
    let start = 0;
    while (start < call.length && call[start] === programs[start]) ++start;
    let end = 0;
    while (end < call.length - start && call[call.length - 1 - end] === programs[programs.length - 1 - end]) ++end;
    const at = issued.note.lastIndexOf(issued.programs);
    row.textContent = '';
    row.append(indent + call.slice(0, start).join(''),
      element('ins', call.slice(start, call.length - end).join('')), call.slice(call.length - end).join(''),
      element('span', ` ${issued.note.slice(0, at)}`, 'code-note'), element('del', issued.programs),
      issued.note.slice(at + issued.programs.length));
    row.classList.add('code-changed');
  }

  // A call the explorer added beside the program's line: no number of its own.
  function addedRow(indent, issued) {
    const row = element('ins', undefined, 'code-line code-added');
    row.append(indent + issued.call, element('span', ` ${issued.note}`, 'code-note'));
    return row;
  }

  // One function's lines, numbered, the marked one in a <mark>, the calls
  // the explorer issued where they stand.
  function excerptOf(ran, index, marked, calls = ran.calls) {
    const excerpt = functions[index];
    const figure = element('figure', undefined, 'code-excerpt');
    figure.append(element('figcaption', ran.captions[index]));
    const code = element('code');
    excerpt.text.replace(/\n$/, '').split('\n').forEach((line, i) => {
      const number = excerpt.first + i;
      const indent = line.match(/^ */)[0];
      const here = calls.filter((c) => c.function === excerpt.name && c.programs === codeOf(line));
      here.filter((c) => c.placement === before).forEach((c) => code.append(addedRow(indent, c), '\n'));
      const row = element(number === marked ? 'mark' : 'span', line, 'code-line');
      row.dataset.line = String(number);
      here.filter((c) => c.placement === instead).forEach((c) => changedRow(row, indent, c));
      code.append(row, '\n');
      here.filter((c) => c.placement === after).forEach((c) => code.append(addedRow(indent, c), '\n'));
    });
    const pre = element('pre');
    pre.append(code);
    figure.append(pre);
    return figure;
  }

  // What the last frame ran, as the program recorded it: the step, the
  // headings, and the calls it issued where it departs from the program.
  function render(ran) {
    const step = ran.step;
    const calls = ran.calls;
    let shown;
    let marked = 0;
    if (step === 0) {
      // The whole frame: renderFrame, nothing marked, and each function the
      // explorer's calls stand in.
      shown = [0].concat(functions.map((f, i) => i)
        .filter((i) => i > 0 && calls.some((c) => c.function === functions[i].name)));
    } else {
      shown = steps[step - 1].shown.map((s) => s[0]);
      marked = steps[step - 1].marked;
    }
    panel.replaceChildren(element('h2', ran.heading), element('p', ran.place, 'code-file'),
      ...shown.map((index, k) => excerptOf(ran, index, k === 0 ? marked : 0)));
    // The whole frame's, after it: buildStencilMask as it wrote the mask,
    // when the explorer's calls wrote it.
    if (step === 0 && ran.maskCalls.length) {
      const mask = window.frameStepSource.mask;
      panel.append(element('h3', ran.maskHeading), excerptOf(ran, mask, 0, ran.maskCalls));
    }
    panel.dataset.step = String(step);
  }

  let shownNow = '';
  function follow() {
    const running = typeof ABORT !== 'undefined' && !ABORT && Module.calledRun;
    const on = page.dataset.explorer === 'shown';
    if (panel.hidden === on) panel.hidden = !on;
    if (!on || !running) return;
    const ran = Module.explorerWhatRan();
    const now = JSON.stringify(ran);
    if (now === shownNow) return;
    shownNow = now;
    render(ran);
  }
  Module.whatRan = follow;
  // Its words are the program's, in the page's language: written again when
  // that changes.
  window.addEventListener('pagelanguage', () => {
    shownNow = '';
    follow();
  });
  new MutationObserver(follow).observe(page, { attributes: true, attributeFilter: ['data-explorer'] });
  Module.postRun = [].concat(Module.postRun || [], follow);
})();
