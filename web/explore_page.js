// The page's explorer: `index.html?explore` starts the program with
// --explore, and "Look inside" starts the explorer in the running program.
// Either way a caption names the view and what it shows, a button stands for
// each of the explorer's keys, and the controls move beside the picture: its
// pixels stay the program's. The address follows the state, so that it links
// to what is on screen:
//   ?explore&view=stencil|depth|cubes|square|frame&notest&mask&paused&lights&intended
//     &step=1..5&diamond=X,Y&spin=DEGREES
// (the spin while it is paused: a link to a paused picture shows it exactly).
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
  // The frame up to each of its steps: what the caption says the step did.
  const steps = [
    'colour and depth cleared to yellow and the far depth; the stencil buffer keeps the mask.',
    'the lights\' positions set, through the modelview the last frame left; nothing is drawn yet.',
    'the camera set on the projection matrix; nothing is drawn yet.',
    'the cubes drawn where the stencil is not 1, a hole at every cell; no diamond yet.',
    'the diamond drawn where the stencil is 1: the whole frame.',
  ];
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
  const asked = params.has('explore');
  if (asked) Module.arguments = (Module.arguments || []).concat(['--explore']);
  const linked = Object.keys(flags).filter((f) => flags[f].key);
  const ours = ['explore', 'view', ...linked, 'step', 'diamond', 'spin'];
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
  let shownScene = '';
  // The program's state, as words: the view's name, then what is on.
  function state() {
    const words = UTF8ToString(Module._explorerState()).split(' ');
    const now = { view: words[0], step: 0 };
    for (const flag of Object.keys(flags)) now[flag] = words.includes(flag);
    for (const word of words) if (word.startsWith('step=')) now.step = Number(word.slice(5));
    // The scene's numbers, as a link gives them: to the hundredth, no zeros after.
    const [x, y, spin] = UTF8ToString(Module._explorerScene()).split(' ').map((n) => Number(n) / 100);
    Object.assign(now, { x, y, spin });
    return now;
  }
  // The step's sentence, then the view's: while stepping, a colour view's
  // picture is what the steps so far drew.
  function says(now) {
    if (!now.step) return views[now.view].says;
    const step = `Step ${now.step} of ${steps.length}, ${UTF8ToString(Module._explorerStepName(now.step))}: ${steps[now.step - 1]}`;
    const view = now.view === 'cubes' ? 'Only the cube pass\'s writes shown.'
      : now.view === 'square' ? 'Only the square pass\'s writes shown.'
        : now.view === 'frame' ? '' : views[now.view].says;
    return [step, view].filter(Boolean).join(' ');
  }
  function follow() {
    if (!running || typeof ABORT === 'undefined' || ABORT) return;
    const now = state();
    const text = [says(now), ...Object.keys(flags).filter((f) => now[f] && !(f === 'paused' && now.step))
      .map((f) => flags[f].says)].join(' ');
    const scene = [...(now.step ? [`step=${now.step}`] : []),
      ...(now.x || now.y ? [`diamond=${now.x},${now.y}`] : []),
      ...(now.paused ? [`spin=${now.spin}`] : [])];
    const address = scene.join('&');
    if (text === shown && address === shownScene) return;
    shownScene = address;
    shown = text;
    caption.textContent = text;
    for (const button of buttons) {
      const pressed = pressedWhen[button.dataset.key];
      if (pressed) button.setAttribute('aria-pressed', String(pressed(now)));
    }
    // (While stepping, the spin is held and `paused` is left out: the steps
    // hold it, and an address with a spin pauses it.)
    const words = [...foreign, 'explore', ...(now.view === 'frame' ? [] : [`view=${now.view}`]),
      ...linked.filter((f) => now[f] && !(f === 'paused' && now.step)), ...scene];
    window.history.replaceState(window.history.state, '',
      `?${words.join('&')}${window.location.hash}`);
  }
  // After each key, and whenever the title changes (a click's cells are
  // flipped by the next frame).
  window.pageKeys.handled = follow;
  new MutationObserver(follow).observe(document.querySelector('title'), { childList: true });

  function show(on) {
    page.dataset.explorer = on ? 'shown' : 'hidden';
    caption.hidden = !on;
    list.hidden = !on;
    toggle.setAttribute('aria-expanded', String(on));
    window.layOut();
  }
  function start() {
    window.pageKeys.take(keys.map((entry) => entry[0]));
    running = true;
    follow();
  }

  toggle.addEventListener('click', () => {
    // The explorer stays on once started; the button shows and hides its keys.
    if (!running && Module.calledRun && !ABORT) {
      Module._lookInside();
      start();
    }
    if (running) show(list.hidden);
  });

  if (asked) {
    show(true);
    // Once the program runs: the state the address asks for, by its keys.
    Module.postRun = [].concat(Module.postRun || [], () => {
      start();
      if (wanted in views && wanted !== 'frame') window.pageKeys.tap(views[wanted].key);
      for (const flag of linked) {
        if (params.has(flag)) window.pageKeys.tap(flags[flag].key);
      }
      // The diamond and the spin exactly, the spin paused; then the step.
      const diamond = (params.get('diamond') || '').split(',').map(Number);
      const spin = Number(params.get('spin'));
      const placed = diamond.length === 2 && diamond.every(Number.isFinite);
      if (placed || params.has('spin')) {
        const now = state();
        Module._exploreScene(placed ? diamond[0] : now.x, placed ? diamond[1] : now.y,
          params.has('spin') && Number.isFinite(spin) ? spin : now.spin);
        if (params.has('spin') && !now.paused) window.pageKeys.tap(' ');
      }
      const step = Number(params.get('step'));
      if (Number.isInteger(step) && step >= 1 && step <= steps.length) {
        for (let k = 0; k < step; ++k) window.pageKeys.tap('.');
      }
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
