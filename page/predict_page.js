// Predict, then see, in the page: the explorer's `q`, `]` and `[` are
// buttons of its panel like every key of the key table (explore_page.js);
// while predicting, a "Reveal" button beside them presses Enter, which the
// program then takes from the keyboard too (with the focus on the demo), and
// a click, tap or drag on the picture marks squares (the program's pointer
// handler decides). The caption, the live region, says the exercise, the
// question, the marks' count and the result, as the program words them; the
// address follows with predict=N or predict.
(() => {
  if (!document.getElementById('canvas')) return;
  const list = document.getElementById('keys');
  const reveal = document.createElement('button');
  reveal.type = 'button';
  reveal.id = 'reveal';
  reveal.dataset.key = 'Enter';
  reveal.hidden = true;
  function label() {
    reveal.textContent = tr('button', 'Reveal');
    reveal.title = fill(tr('tooltip', '{key}: {effect}'),
      { key: tr('key name', 'Enter'), effect: tr('key', 'reveal the pass and whether each square was right') });
  }
  label();
  window.pageKeys.holdWith(reveal, 'Enter');
  list.append(reveal);

  // After the explorer's page has followed the program's state.
  let taken = false;
  function follow() {
    if (typeof ABORT !== 'undefined' && ABORT) return;
    const state = Module.explorerState ? Module.explorerState() : null;
    const on = Boolean(state && document.documentElement.dataset.explorer === 'shown' && state.prediction.on);
    reveal.hidden = !on;
    reveal.disabled = on && state.prediction.revealed;
    // Space marks a square while predicting: its "Pause" button would too.
    const pause = list.querySelector('button[data-key=" "]');
    if (pause) pause.hidden = on;
    if (on !== taken) {
      (on ? window.pageKeys.take : window.pageKeys.give)(['Enter']);
      taken = on;
    }
  }
  const followExplorer = Module.explorerChanged;
  Module.explorerChanged = () => {
    followExplorer();
    follow();
  };
  window.addEventListener('pagelanguage', label);
})();
