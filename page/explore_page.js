// The page's explorer: `index.html?explore` starts the program with
// --explore, and "Look inside" starts the explorer in the running program;
// pressed again, it leaves it (the ordinary frame, keys and mask). While it
// is on, a caption names the view and what it shows, a button stands for
// each of the explorer's keys, and the controls move beside the picture: its
// pixels stay the program's. The address follows the state, so that it links
// to what is on screen, in the program's words for its views and switches:
//   ?explore&view=stencil|depth|cubes|square|frame&cubetest=equal&squaretest=always&erase
//     &notest&mask&paused&lights&intended&step=1..5&diamond=X,Y&spin=DEGREES
// A switch is on for its bare word or `=1`, off for `=0`. The last two are
// the scene's numbers, the spin while it is paused: so that a teacher's link
// shows a picture exactly.
(() => {
  if (!document.getElementById('canvas')) return;  // no WebGL: the page says so instead

  // [key, label, name, effect], made from the program's own key table
  // (keys.js), in English: the page's words are looked up (tr()).
  const keys = window.explorerKeys;

  // The views and switches are the program's (explore/state_words.cpp): the
  // address's words, the keys that give each, the caption and which of them
  // is on are read from it once it runs.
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
  const named = (word) => word.split('=')[0];
  let words = [];
  let foreign = [];
  function readWords() {
    words = JSON.parse(UTF8ToString(Module._explorerWords()));
    const ours = ['explore', ...words.map((w) => named(w.address)), 'diamond', 'spin'];
    // The address's other words are the site's: they stay as they are.
    foreign = window.location.search.slice(1).split('&')
      .filter((word) => word && !ours.includes(decodeURIComponent(named(word))));
  }
  // The rows the address asks for; a value that no row has gives a warning
  // rather than being lost without a word.
  function askedWords() {
    const wanted = [];
    for (const name of new Set(words.map((w) => named(w.address)))) {
      if (!params.has(name)) continue;
      const rows = words.filter((w) => named(w.address) === name);
      if (!rows[0].address.includes('=')) {
        if (switchOn(name)) wanted.push(rows[0]);
        continue;
      }
      const row = rows.find((w) => w.address === `${name}=${params.get(name)}`);
      if (row) {
        wanted.push(row);
      } else {
        const values = rows.map((w) => w.address.split('=')[1]).join(', ');
        console.warn(`Unknown ${name} "${params.get(name)}" in the address, ignored (${values})`);
      }
    }
    return wanted;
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

  // The diamond's corner and the spin, as the address gives them: to the
  // hundredth.
  function scene() {
    const [x, y, spin] = UTF8ToString(Module._explorerScene()).split(' ').map((n) => Number(n) / 100);
    return { x, y, spin };
  }
  // The spin is written while it stands still; at a step, where the steps
  // hold it, a spin let go is written as `paused=0`.
  function sceneWords(paused, stepping) {
    const { x, y, spin } = scene();
    return [...(x || y ? [`diamond=${x},${y}`] : []), ...(paused ? [`spin=${spin}`] : []),
      ...(stepping && !paused ? ['paused=0'] : [])];
  }
  // The address's numbers: `count` of them, comma-separated; anything else
  // is a mistake in a link, said once on the console.
  function numbers(word, count, shape) {
    if (!params.has(word)) return null;
    const value = params.get(word);
    const parts = value.split(',').map((part) => (part.trim() === '' ? NaN : Number(part)));
    if (parts.length === count && parts.every(Number.isFinite)) return parts;
    console.warn(`Unknown value "${value}" of "${word}" in the address, ignored (${word}=${shape})`);
    return null;
  }
  // The address's diamond and spin, placed exactly. The page writes the spin
  // while it stands still: at the whole frame a still spin is a paused one;
  // at a step, the steps hold it, and ending them gives back the pause the
  // address's own words give.
  function placeScene(stepping) {
    const diamond = numbers('diamond', 2, 'X,Y');
    const spin = numbers('spin', 1, 'DEGREES');
    if (!diamond && !spin) return;
    const now = scene();
    Module._exploreScene(diamond ? diamond[0] : now.x, diamond ? diamond[1] : now.y,
      spin ? spin[0] : now.spin);
    if (spin && !stepping && !params.has('paused')) window.pageKeys.tap(' ');
  }

  let running = false;
  let shown = '';
  function follow() {
    if (!running || typeof ABORT === 'undefined' || ABORT) return;
    const state = UTF8ToString(Module._explorerState());
    const text = state + UTF8ToString(Module._explorerScene());
    if (text === shown) return;
    shown = text;
    const now = JSON.parse(state);
    caption.textContent = now.caption;
    // A button whose key gives a row is a toggle, pressed while the row is
    // on; one that steps a pass's comparison names the one in force; the
    // steps' keys move through the steps and toggle nothing.
    for (const button of buttons) {
      const key = button.dataset.key;
      if (key in now.tests) {
        button.textContent = `${button.dataset.label}: ${now.tests[key]}`;
      } else if (words.some((w) => w.keys === key && named(w.address) !== 'step')) {
        button.setAttribute('aria-pressed', String(now.on.includes(key)));
      }
    }
    const address = [...foreign, 'explore', ...now.address,
      ...sceneWords(now.on.includes(' '), now.address.some((w) => named(w) === 'step'))];
    window.history.replaceState(window.history.state, '',
      `?${address.join('&')}${window.location.hash}`);
  }
  // After each key, and whenever the title changes (a click's cells are
  // flipped by the next frame).
  window.pageKeys.handled = follow;
  new MutationObserver(follow).observe(document.querySelector('title'), { childList: true });

  // The toggle says whether the explorer is on, and its label what a press does.
  function labelToggle() {
    toggle.textContent = page.dataset.explorer === 'shown' ? tr('button', 'Leave the explorer')
      : tr('button', 'Look inside');
  }
  function show(on) {
    page.dataset.explorer = on ? 'shown' : 'hidden';
    caption.hidden = !on;
    list.hidden = !on;
    toggle.setAttribute('aria-pressed', String(on));
    labelToggle();
    window.layOut();
  }
  // Another language for the page (page/language_page.js): every label again,
  // and the caption and the address, which now holds its lang=, from the
  // program.
  window.addEventListener('pagelanguage', () => {
    buttons.forEach((button, i) => labelKey(button, keys[i]));
    labelToggle();
    if (!running) return;
    readWords();
    shown = '';
    follow();
  });
  function start() {
    readWords();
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
      // The step last, once the spin it holds is the address's.
      const rows = askedWords();
      const step = (row) => named(row.address) === 'step';
      for (const row of rows.filter((r) => !step(r))) {
        for (const k of row.keys) window.pageKeys.tap(k);
      }
      placeScene(rows.some(step));
      for (const row of rows.filter(step)) {
        for (const k of row.keys) window.pageKeys.tap(k);
      }
      if (rows.some(step) && params.get('paused') === '0') window.pageKeys.tap(' ');
      follow();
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
