// The page's explorer: `index.html?explore` starts the program with
// --explore, and a small "Look inside" control in the top-right corner
// starts the explorer in the running program and shows a button for each of
// its keys. The controls sit over the canvas, never in it: its pixels stay
// the program's.
(() => {
  if (!document.getElementById('canvas')) return;  // no WebGL: the page says so instead
  const asked = new URLSearchParams(window.location.search).has('explore');
  if (asked) Module.arguments = (Module.arguments || []).concat(['--explore']);

  // [key, label, tooltip], made from the program's own key table (keys.js).
  const keys = window.explorerKeys;

  const style = document.createElement('style');
  style.textContent = `
    #look-inside { position: fixed; top: 8px; right: 8px; display: flex; flex-direction: column;
      align-items: flex-end; gap: 4px; font: 13px sans-serif; }
    #look-inside button { font: inherit; padding: 3px 8px; border: 1px solid #555;
      border-radius: 4px; background: rgba(255, 255, 255, 0.85); cursor: pointer;
      touch-action: none; user-select: none; }
    #look-inside .keys { display: flex; flex-direction: column; align-items: stretch; gap: 4px; }
    #look-inside .keys[hidden] { display: none; }`;
  document.head.append(style);

  const panel = document.createElement('div');
  panel.id = 'look-inside';
  const toggle = document.createElement('button');
  toggle.type = 'button';
  toggle.textContent = 'Look inside';
  toggle.setAttribute('aria-expanded', 'false');
  const list = document.createElement('div');
  list.className = 'keys';
  list.hidden = true;
  // (Emscripten's optimiser reads no destructuring.)
  for (const entry of keys) {
    const key = entry[0];
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = entry[1];
    button.title = entry[2];
    button.dataset.key = key;
    window.pageKeys.holdWith(button, key);
    list.append(button);
  }
  panel.append(toggle, list);
  document.body.append(panel);

  const show = (on) => {
    list.hidden = !on;
    toggle.setAttribute('aria-expanded', String(on));
  };
  toggle.addEventListener('click', () => {
    // The explorer stays on once started; the button shows and hides its keys.
    const running = Module.calledRun && !document.body.dataset.exitStatus;
    if (list.hidden && running) Module._lookInside();
    show(list.hidden);
  });
  if (asked) show(true);

  // A click, tap or pen stroke on the picture flips the mask's cells under it
  // (the explorer ignores it until it runs). Pointer events, since a touch
  // drag gives no mouse motion; in the canvas's own pixels, from the top.
  const canvas = document.getElementById('canvas');
  canvas.style.touchAction = 'none';
  const at = (event, phase) => {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - box.left) * canvas.width) / box.width);
    const y = Math.floor(((event.clientY - box.top) * canvas.height) / box.height);
    if (Module.calledRun) Module._explorePointer(phase, x, y);
  };
  canvas.addEventListener('pointerdown', (event) => {
    if (event.button !== 0) return;
    event.preventDefault();
    canvas.setPointerCapture(event.pointerId);
    at(event, 0);
  });
  canvas.addEventListener('pointermove', (event) => { if (event.buttons & 1) at(event, 1); });
  for (const type of ['pointerup', 'pointercancel']) {
    canvas.addEventListener(type, (event) => at(event, 2));
  }
})();
