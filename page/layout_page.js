// Where the controls stand: over the picture's corner, or in a side area
// (the explorer, a touch screen: its arrow keys as buttons), and how the side
// is shared between the strip of what is used most, the caption, the panel
// of the explorer's buttons and the code. Every size comes from the
// window's alone, so that nothing a panel holds resizes the picture (and
// writes the mask again over the learner's cells). Put into the page's
// first script at build time (web/CMakeLists.txt): the explorer's script
// calls window.layOut as it starts.
(() => {
  if (!document.getElementById('canvas')) return;  // no WebGL: the page says so instead
  const page = document.documentElement;
  const touch = navigator.maxTouchPoints > 0 || matchMedia('(any-pointer: coarse)').matches;
  const byId = (id) => document.getElementById(id);
  const inside = byId('inside');
  const caption = byId('caption');
  const panel = byId('panel');
  const keys = byId('keys');
  const codePanel = byId('code-panel');
  const codePlace = byId('code-place');
  const panelSwitch = byId('panel-switch');

  // The buttons' rows: 44 px (a finger's), 4 px apart; the panel's padding
  // is the same 4 px, so that a panel scrolled to a row's edge shows no part
  // of the row before or after.
  const row = 44;
  const gap = 4;
  const line = 18;       // the caption's
  const codeLeast = 200;  // the code beside the controls: at least this high
  const wholeRows = (rows) => rows * (row + gap) - gap + 2 * gap;
  const rowsIn = (height) => Math.max(1, Math.floor((height - gap) / (row + gap)));

  function layOut() {
    const beside = touch || page.dataset.explorer === 'shown';
    page.dataset.layout = beside ? 'beside' : 'corner';
    if (touch) page.dataset.touch = '';
    const width = window.innerWidth;
    const height = window.innerHeight;
    // Right where that leaves the larger picture: at least 200 px wide, at
    // most 45 % of the window. Below: at least 160 px (a 500 x 500 frame
    // keeps a picture 340 px high), or the arrows and more (200 px); the
    // picture as near square as the window allows.
    const right = width > height * 1.2;
    const side = right
      ? Math.round(Math.max(200, Math.min(width - height, width * 0.45)))
      : Math.round(Math.max(touch ? 200 : 160, height - width));
    page.dataset.side = right ? 'right' : 'below';
    page.style.setProperty('--side', `${side}px`);
    if (!right && side < 200) page.dataset.low = '';
    else delete page.dataset.low;
    // The code beside the controls only in a tall side; else in their place.
    codePlace.hidden = codePanel.hidden;
    const tall = right && height >= 600;
    const sharing = !codePanel.hidden && !tall;
    panelSwitch.hidden = !beside || !sharing;
    if (!sharing) delete page.dataset.showing;
    else if (!page.dataset.showing) page.dataset.showing = 'controls';
    if (beside) share(tall && !codePanel.hidden);
    showsMore();
  }
  window.layOut = layOut;

  // The side's height under the strip, shared: the caption at least a few
  // lines, the panel whole rows of buttons (as many as there are, where the
  // code stands beside them, leaving it room), the caption the rest, in whole
  // lines. The strip's height is the window's alone (its controls are fixed).
  function share(codeBeside) {
    const showing = page.dataset.showing;
    page.dataset.showing = 'controls';  // measured with both in place
    const room = inside.getBoundingClientRect().height;
    const columns = getComputedStyle(keys).gridTemplateColumns.split(' ').length;
    const needed = Math.max(1, Math.ceil(keys.children.length / columns));
    const least = Math.min(5, Math.max(2, Math.floor(room / 80))) * line + 4;
    const rows = Math.min(needed, rowsIn(room - least - gap - (codeBeside ? codeLeast + gap : 0)));
    const panelHeight = wholeRows(rows);
    const rest = codeBeside ? least : room - panelHeight - gap;
    const lines = Math.max(1, Math.floor((rest - 4) / line));
    page.style.setProperty('--panel', `${panelHeight}px`);
    page.style.setProperty('--caption', `${lines * line + 4}px`);
    if (showing === undefined) delete page.dataset.showing;
    else page.dataset.showing = showing;
  }

  // A panel that holds more than fits says so: a mark at the edge it scrolls
  // towards (a touch screen shows no scroll bar until it is scrolled), for
  // the code sideways too, where its lines do not wrap. The caption is then
  // a stop of Tab's, so that the keyboard scrolls it too.
  const scrolling = [[caption, byId('caption-hint')], [panel, byId('scroll-hint')],
    [codePanel, byId('code-hint')]];
  const sideHint = byId('code-side-hint');
  function showsMore() {
    for (const [scroller, hint] of scrolling) {
      const shown = scroller.getClientRects().length > 0;
      const below = scroller.scrollHeight - scroller.clientHeight - scroller.scrollTop > 1;
      const above = scroller.scrollTop > 1;
      hint.hidden = !shown || (!below && !above);
      hint.dataset.towards = below ? 'down' : 'up';
      hint.textContent = below ? '\u25bc' : '\u25b2';
    }
    const beyond = codePanel.scrollWidth - codePanel.clientWidth - codePanel.scrollLeft > 1;
    const before = codePanel.scrollLeft > 1;
    sideHint.hidden = codePanel.getClientRects().length === 0 || (!beyond && !before);
    sideHint.dataset.towards = beyond ? 'right' : 'left';
    sideHint.textContent = beyond ? '\u25b6' : '\u25c0';
    const more = caption.scrollHeight > caption.clientHeight + 1;
    if (more) caption.tabIndex = 0;
    else caption.removeAttribute('tabindex');
    markInView();
  }

  // The step's marked line in the middle of the code panel once it shows it
  // (after each new excerpt, and when the panel comes into sight); with no
  // marked line (the whole frame), the first lines of code, at least this
  // many, past the headings if the panel is low.
  const firstLines = 8;
  let markPending = false;
  function markInView() {
    if (!markPending || codePanel.getClientRects().length === 0) return;
    markPending = false;
    const box = codePanel.getBoundingClientRect();
    const mark = codePanel.querySelector('mark');
    if (mark) {
      const at = mark.getBoundingClientRect();
      let by = at.top - box.top - (box.height - at.height) / 2;
      // A mark near its excerpt's start: the headings give way to the
      // excerpt's first lines, as long as the mark stays in view.
      const own = [...mark.closest('figure').querySelectorAll('.code-line')];
      const nth = own[Math.min(firstLines, own.length) - 1].getBoundingClientRect();
      by = Math.max(by, Math.min(nth.bottom - box.bottom, at.top - box.top));
      codePanel.scrollTop += by;
      return;
    }
    const lines = codePanel.querySelectorAll('.code-line');
    if (lines.length === 0) return;
    const last = lines[Math.min(firstLines, lines.length) - 1].getBoundingClientRect();
    codePanel.scrollTop += Math.max(0, last.bottom - box.bottom);
  }

  // Its label says what a press shows, in the page's language (tr(), once
  // page/language_page.js has run).
  const labelSwitch = () => {
    panelSwitch.textContent = page.dataset.showing === 'code' ? tr('button', 'Controls')
      : tr('button', 'Code');
  };
  panelSwitch.addEventListener('click', () => {
    const code = page.dataset.showing !== 'code';
    page.dataset.showing = code ? 'code' : 'controls';
    labelSwitch();
    showsMore();
  });
  window.addEventListener('pagelanguage', labelSwitch);
  for (const [scroller] of scrolling) scroller.addEventListener('scroll', showsMore, { passive: true });
  byId('arrows').hidden = !touch;
  layOut();
  window.addEventListener('resize', layOut);
  for (const [scroller] of scrolling) new ResizeObserver(showsMore).observe(scroller);
  new ResizeObserver(showsMore).observe(keys);
  new MutationObserver(showsMore).observe(caption, { childList: true, characterData: true, subtree: true });
  // The keys' buttons come once the explorer's script has made them.
  new MutationObserver(layOut).observe(keys, { childList: true, attributes: true, attributeFilter: ['hidden'] });
  new MutationObserver(layOut).observe(codePanel, { attributes: true, attributeFilter: ['hidden'] });
  new MutationObserver(() => {
    markPending = true;
    showsMore();
  }).observe(codePanel, { childList: true });
})();
