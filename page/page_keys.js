// A key of the keyboard, pressed from the page (its on-page buttons): the same
// keydown and keyup on the window, with the same key code, that a key of the
// keyboard gives, so that the toolkit hands the program the same key event.
//
//   pageKeys.press(key)        keydown ('ArrowLeft', 'Escape', ' ', 's', '1', ...)
//   pageKeys.release(key)      keyup
//   pageKeys.tap(key)          both
//   pageKeys.holdWith(button, key)
//                              the button presses the key while it is held
//                              (pointer, touch or pen), repeating as a held key
//                              does, and taps it once when it is clicked without
//                              a pointer (keyboard, screen reader)
//   pageKeys.take(keys)        the program takes these keys too (the explorer's)
//   pageKeys.give(keys)        and gives them back to the browser (the explorer left)
//   pageKeys.forProgram(handler)
//                              the toolkit's key listener, called only for the
//                              keys the program takes, and only while the focus
//                              is on the demo itself or the key comes from a
//                              button: every other key keeps its browser meaning
//   pageKeys.handled           called after each key the program was given
window.pageKeys = (() => {
  // The key codes that Emscripten's GLUT reads (KeyboardEvent.keyCode).
  const named = {
    ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40,
    Escape: 27, Enter: 13, Tab: 9, Backspace: 8, Delete: 46, ' ': 32, ',': 188, '.': 190,
    '[': 219, ']': 221,
  };
  const codes = {
    ' ': 'Space', Escape: 'Escape', Enter: 'Enter', Tab: 'Tab', ',': 'Comma', '.': 'Period',
    '[': 'BracketLeft', ']': 'BracketRight',
  };

  function keyCodeOf(key) {
    if (key in named) return named[key];
    if (/^[a-zA-Z0-9]$/.test(key)) return key.toUpperCase().charCodeAt(0);
    throw new Error(`pageKeys: no key code for ${JSON.stringify(key)}`);
  }

  function codeOf(key) {
    if (key in codes) return codes[key];
    if (key.startsWith('Arrow')) return key;
    if (/^[0-9]$/.test(key)) return `Digit${key}`;
    return `Key${key.toUpperCase()}`;
  }

  // Key events sent by the page's buttons, whatever has the focus.
  let sending = false;

  function send(type, key, repeat = false) {
    const keyCode = keyCodeOf(key);
    sending = true;
    try {
      window.dispatchEvent(new KeyboardEvent(type, {
        key, code: codeOf(key), keyCode, which: keyCode, repeat,
        shiftKey: /^[A-Z]$/.test(key), bubbles: true, cancelable: true,
      }));
    } finally {
      sending = false;
    }
  }

  // The keys the program uses: the arrows and Escape, and the explorer's
  // (Space among them) once it runs. Tab, the function keys, Enter and every
  // key with Ctrl, Alt or Meta stay the browser's.
  const taken = new Set(['ArrowLeft', 'ArrowUp', 'ArrowRight', 'ArrowDown', 'Escape'].map(keyCodeOf));
  const own = new Set(taken);
  const take = (keys) => { for (const key of keys) taken.add(keyCodeOf(key)); };
  const give = (keys) => {
    for (const key of keys) if (!own.has(keyCodeOf(key))) taken.delete(keyCodeOf(key));
  };
  // Keys whose press the program was given: their release goes to it too,
  // wherever the focus has gone meanwhile.
  const given = new Set();

  const onDemo = () => {
    const focus = document.activeElement;
    return focus === null || focus === document.body || focus === document.documentElement ||
      focus === document.getElementById('canvas');
  };

  const result = {
    handled: () => {},
    forProgram: (handler) => (event) => {
      // After Escape the program has ended: every key is the browser's again.
      if (typeof ABORT !== 'undefined' && ABORT) return;
      const code = event.keyCode;
      if (event.type === 'keyup') {
        if (!given.delete(code)) return;
      } else {
        if (event.ctrlKey || event.altKey || event.metaKey || !taken.has(code)) return;
        if (!sending && !onDemo()) return;
        given.add(code);
      }
      handler(event);
      result.handled();
    },
  };

  const press = (key, repeat = false) => send('keydown', key, repeat);
  const release = (key) => send('keyup', key);
  const tap = (key) => { press(key); release(key); };

  // A held key: the first press, then, after a pause, about 30 a second.
  const repeatDelay = 500;
  const repeatInterval = 33;

  function holdWith(button, key) {
    let timer = 0;
    const stop = () => {
      if (!timer) return;
      clearTimeout(timer);
      timer = 0;
      release(key);
    };
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();  // no focus, no text selection, no emulated mouse
      if (button.setPointerCapture) button.setPointerCapture(event.pointerId);
      stop();
      press(key);
      const again = (delay) => {
        timer = setTimeout(() => { press(key, true); again(repeatInterval); }, delay);
      };
      again(repeatDelay);
    });
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
      button.addEventListener(type, stop);
    }
    // A click with no pointer behind it: Enter or Space on the focused
    // button, or a screen reader's activation.
    button.addEventListener('click', (event) => { if (event.detail === 0) tap(key); });
    button.addEventListener('contextmenu', (event) => event.preventDefault());
  }

  return Object.assign(result, { press, release, tap, holdWith, take, give });
})();
