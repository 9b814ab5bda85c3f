// The page's explorer: `index.html?explore` starts the program with
// --explore, and "Look inside" starts the explorer in the running program;
// pressed again, it leaves it (the ordinary frame, keys and mask). While it
// is on, a caption names the view and what it shows, a button stands for
// each of the explorer's keys, and the controls move beside the picture: its
// pixels stay the program's. The address follows the state, so that it links
// to what is on screen, in the ids of the program's rows for its views,
// comparisons, numbers and switches (explore/state_words.cpp):
//   ?explore&view=stencil|depth|cubes|square|frame&cubetest=equal&squaretest=always
//     &cuberef=0..3&cubemask=0|1|2|3|255&squareref=..&squaremask=..
//     &maskop=keep|zero|replace|incr|decr|invert&maskref=0..3&maskwritemask=255|1|2|3|0
//     &maskpasses=1..3&erase&notest&mask&paused&lights&intended&step=1..5&diamond=X,Y&spin=DEGREES
// A switch is on for its bare word or `=1`, off for `=0`; a number or an
// operation no row has gives the program's own, with one warning. The last two are
// the scene's numbers, the spin while it is paused: so that a teacher's link
// shows a picture exactly. The program reads the address itself
// (Module.applyAddress) and makes it (the state's `address`).
(() => {
  if (!document.getElementById('canvas')) return;  // no WebGL: the page says so instead

  // [key, label, name, effect], made from the program's own key table
  // (keys.js), in English: the page's words are looked up (tr()).
  const keys = window.explorerKeys;

  const params = new URLSearchParams(window.location.search);
  // A switch's word in the address: on bare or `=1`, off `=0` or absent; any
  // other value is a mistake in a link, said once on the console.
  function switchOn(word) {
    if (!params.has(word)) return false;
    const value = params.get(word);
    if (value === '' || value === '1') return true;
    if (value !== '0') {
      console.warn(`Unknown value "${value}" of "${word}" in the address, ignored (${word}, ${word}=1 or ${word}=0)`);
    }
    return false;
  }
  const asked = switchOn('explore');
  if (asked) Module.arguments = (Module.arguments || []).concat(['--explore']);
  // The address's other words are the site's: they stay as they are.
  let foreign = [];
  function readForeign(names) {
    foreign = window.location.search.slice(1).split('&')
      .filter((word) => word && !names.includes(decodeURIComponent(word.split('=')[0])));
  }

  const page = document.documentElement;
  const caption = document.getElementById('caption');
  const list = document.getElementById('keys');
  const toggle = document.getElementById('look-inside');
  toggle.hidden = false;
  const buttons = [];
  // A key's button in the page's language: its label (which a comparison's
  // button follows with the one in force) and its tooltip, the key and what
  // it does.
  function labelKey(button, entry) {
    button.dataset.label = tr('button', entry[1]);
    button.textContent = button.dataset.label;
    button.title = fill(tr('tooltip', '{key}: {effect}'),
      { key: entry[2].length > 1 ? tr('key name', entry[2]) : entry[2], effect: tr('key', entry[3]) });
  }
  // (Emscripten's optimiser reads no destructuring.)
  for (const entry of keys) {
    const button = document.createElement('button');
    button.type = 'button';
    button.dataset.key = entry[0];
    labelKey(button, entry);
    window.pageKeys.holdWith(button, entry[0]);
    list.append(button);
    buttons.push(button);
  }

  // The program tells the page of every change of its state
  // (Module.explorerChanged), and the page reads it whole, typed
  // (Module.explorerState, through embind): the caption, each control by
  // the id of its row (pressed, or the comparison it names), and the
  // address's words.
  let running = false;
  let shown = '';
  function follow() {
    if (!running || typeof ABORT === 'undefined' || ABORT) return;
    const now = Module.explorerState();
    const text = JSON.stringify(now);
    if (text === shown) return;
    shown = text;
    caption.textContent = now.caption;
    for (const control of now.controls) {
      const button = buttons.find((b) => b.dataset.key === control.key);
      if (!button) continue;
      button.dataset.id = control.id;
      if ('value' in control) {
        button.textContent = `${button.dataset.label}: ${control.value}`;
      } else {
        button.setAttribute('aria-pressed', String(control.pressed));
      }
    }
    window.history.replaceState(window.history.state, '',
      `?${[...foreign, 'explore', ...now.address].join('&')}${window.location.hash}`);
  }
  Module.explorerChanged = follow;

  // The toggle says whether the explorer is on, and its label what a press does.
  function labelToggle() {
    toggle.textContent = page.dataset.explorer === 'shown' ? tr('button', 'Leave the explorer')
      : tr('button', 'Look inside');
  }
  // Shown again, the controls start at their first row, the views.
  const panel = document.getElementById('panel');
  function show(on) {
    page.dataset.explorer = on ? 'shown' : 'hidden';
    caption.hidden = !on;
    list.hidden = !on;
    toggle.setAttribute('aria-pressed', String(on));
    labelToggle();
    window.layOut();
    // (Once laid out: a panel that snaps to its rows keeps the one it was
    // left at.)
    if (on) panel.scrollTop = 0;
  }
  // Another language for the page (page/language_page.js): every label again,
  // and the caption and the address, which now holds its lang=, from the
  // program.
  window.addEventListener('pagelanguage', () => {
    buttons.forEach((button, i) => labelKey(button, keys[i]));
    labelToggle();
    if (!running) return;
    readForeign(Module.explorerState().addressNames);
    shown = '';
    follow();
  });
  function start() {
    readForeign(Module.explorerState().addressNames);
    window.pageKeys.take(keys.map((entry) => entry[0]));
    running = true;
    follow();
  }
  // Back to the ordinary program: its frame and mask (Module._leaveExplorer),
  // its keys alone, and an address without the explorer's words.
  function leave() {
    Module._leaveExplorer();
    window.pageKeys.give(keys.map((entry) => entry[0]));
    running = false;
    shown = '';
    window.history.replaceState(window.history.state, '',
      `${foreign.length ? `?${foreign.join('&')}` : window.location.pathname}${window.location.hash}`);
  }

  toggle.addEventListener('click', () => {
    if (!Module.calledRun || ABORT) return;
    if (running) {
      leave();
    } else {
      Module._lookInside();
      start();
    }
    show(running);
  });

  if (asked) {
    show(true);
    // Once the program runs: the state the address asks for, which the
    // program reads itself.
    Module.postRun = [].concat(Module.postRun || [], () => {
      Module.applyAddress(window.location.search);
      start();
    });
  }

  // A click, tap or pen stroke on the picture flips the mask's cells under it
  // (the explorer ignores it until it runs). Pointer events, since a touch
  // drag gives no mouse motion; in the canvas's own pixels, from the top.
  const canvas = document.getElementById('canvas');
  const at = (event, phase) => {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - box.left) * canvas.width) / box.width);
    const y = Math.floor(((event.clientY - box.top) * canvas.height) / box.height);
    if (Module.calledRun) Module._explorePointer(phase, x, y);
  };
  canvas.addEventListener('pointerdown', (event) => {
    if (event.button !== 0) return;
    // (No default: no text selection, no emulated mouse; the demo takes the
    // focus all the same.)
    event.preventDefault();
    canvas.focus();
    canvas.setPointerCapture(event.pointerId);
    at(event, 0);
  });
  canvas.addEventListener('pointermove', (event) => { if (event.buttons & 1) at(event, 1); });
  for (const type of ['pointerup', 'pointercancel']) {
    canvas.addEventListener(type, (event) => at(event, 2));
  }
})();
