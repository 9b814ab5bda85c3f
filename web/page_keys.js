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
window.pageKeys = (() => {
  // The key codes that Emscripten's GLUT reads (KeyboardEvent.keyCode).
  const named = {
    ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40,
    Escape: 27, Enter: 13, Tab: 9, Backspace: 8, Delete: 46, ' ': 32,
  };
  const codes = { ' ': 'Space', Escape: 'Escape', Enter: 'Enter', Tab: 'Tab' };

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

  function send(type, key, repeat = false) {
    const keyCode = keyCodeOf(key);
    window.dispatchEvent(new KeyboardEvent(type, {
      key, code: codeOf(key), keyCode, which: keyCode, repeat,
      shiftKey: /^[A-Z]$/.test(key), bubbles: true, cancelable: true,
    }));
  }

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

  return { press, release, tap, holdWith };
})();
