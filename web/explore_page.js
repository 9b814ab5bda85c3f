// The page's explorer: `index.html?explore` starts the program with
// --explore, and "Look inside" starts the explorer in the running program;
// pressed again, it leaves it (the ordinary frame, keys and mask). While it
// is on, a caption names the view and what it shows, a button stands for
// each of the explorer's keys, and the controls move beside the picture: its
// pixels stay the program's. The address follows the state, so that it links
// to what is on screen:
//   ?explore&view=stencil|depth|cubes|square|frame&notest&mask&paused&lights&intended
// A switch is on for its bare word or `=1`, off for `=0`.
(() => {
  if (!document.getElementById('canvas')) return;  // no WebGL: the page says so instead

  // [key, label, tooltip], made from the program's own key table (keys.js).
  const keys = window.explorerKeys;

  // Each view by its name in the address (the program's words for it): the
  // key that shows it from the ordinary frame and what the caption says.
  const views = {
    frame: { key: '0', says: 'Both passes: the cubes where the stencil is 0, the diamond where it is 1.' },
    cubes: { key: '1', says: 'Cube pass alone: drawn where the stencil is 0, outside the cells.' },
    square: { key: '2', says: 'Square pass alone: drawn where the stencil is 1, inside the cells.' },
    stencil: { key: 's', says: 'Stencil buffer: 1 white, 0 black.' },
    depth: { key: 'd', says: 'Depth buffer: nearer lighter, black where nothing was drawn.' },
  };
  // The switches, by their words in the address (the program's): the key
  // that turns each on and what the caption says. The cells a click flipped
  // are no address's: that one has no key.
  const flags = {
    notest: { key: 't', says: 'Stencil test off: both passes everywhere.' },
    mask: { key: 'm', says: 'The mask\'s open cells outlined.' },
    edited: { says: 'Cells flipped by hand (Restore mask writes the mask again).' },
    paused: { key: ' ', says: 'Spin paused.' },
    lights: { key: 'l', says: 'Lights marked.' },
    intended: { key: 'p', says: 'Lights placed as intended.' },
  };
  // Which state a toggle's aria-pressed shows.
  const pressedWhen = {
    s: (state) => state.view === 'stencil',
    1: (state) => state.view === 'cubes',
    2: (state) => state.view === 'square',
    0: (state) => state.view === 'frame',
    d: (state) => state.view === 'depth',
    t: (state) => state.notest,
    m: (state) => state.mask,
    ' ': (state) => state.paused,
    l: (state) => state.lights,
    p: (state) => state.intended,
  };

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
  const linked = Object.keys(flags).filter((f) => flags[f].key);
  const ours = ['explore', 'view', ...linked];
  const wanted = params.get('view');
  if (wanted !== null && !(wanted in views)) {
    console.warn(`Unknown view "${wanted}" in the address, ignored (${Object.keys(views).join(', ')})`);
  }
  // The address's other words are the site's: they stay as they are.
  const foreign = window.location.search.slice(1).split('&')
    .filter((word) => word && !ours.includes(decodeURIComponent(word.split('=')[0])));

  const page = document.documentElement;
  const caption = document.getElementById('caption');
  const list = document.getElementById('keys');
  const toggle = document.getElementById('look-inside');
  toggle.hidden = false;
  const buttons = [];
  // (Emscripten's optimiser reads no destructuring.)
  for (const entry of keys) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = entry[1];
    button.title = entry[2];
    button.dataset.key = entry[0];
    window.pageKeys.holdWith(button, entry[0]);
    list.append(button);
    buttons.push(button);
  }

  let running = false;
  let shown = '';
  // The program's state, as words: the view's name, then what is on.
  function state() {
    const words = UTF8ToString(Module._explorerState()).split(' ');
    const now = { view: words[0] };
    for (const flag of Object.keys(flags)) now[flag] = words.includes(flag);
    return now;
  }
  function follow() {
    if (!running || typeof ABORT === 'undefined' || ABORT) return;
    const now = state();
    const text = [views[now.view].says, ...Object.keys(flags).filter((f) => now[f])
      .map((f) => flags[f].says)].join(' ');
    if (text === shown) return;
    shown = text;
    caption.textContent = text;
    for (const button of buttons) {
      const pressed = pressedWhen[button.dataset.key];
      if (pressed) button.setAttribute('aria-pressed', String(pressed(now)));
    }
    const words = [...foreign, 'explore', ...(now.view === 'frame' ? [] : [`view=${now.view}`]),
      ...linked.filter((f) => now[f])];
    window.history.replaceState(window.history.state, '',
      `?${words.join('&')}${window.location.hash}`);
  }
  // After each key, and whenever the title changes (a click's cells are
  // flipped by the next frame).
  window.pageKeys.handled = follow;
  new MutationObserver(follow).observe(document.querySelector('title'), { childList: true });

  // The toggle says whether the explorer is on, and its label what a press does.
  function show(on) {
    page.dataset.explorer = on ? 'shown' : 'hidden';
    caption.hidden = !on;
    list.hidden = !on;
    toggle.setAttribute('aria-pressed', String(on));
    toggle.textContent = on ? 'Leave the explorer' : 'Look inside';
    window.layOut();
  }
  function start() {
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
    // Once the program runs: the state the address asks for, by its keys.
    Module.postRun = [].concat(Module.postRun || [], () => {
      start();
      if (wanted in views && wanted !== 'frame') window.pageKeys.tap(views[wanted].key);
      for (const flag of linked) {
        if (switchOn(flag)) window.pageKeys.tap(flags[flag].key);
      }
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
