// Where the controls stand: over the picture's corner, or in a side area
// (the explorer, a touch screen: its arrow keys as buttons). The side goes
// on the right where that leaves the larger picture, as near square as the
// window allows, and its size depends on the window's alone. Put into the
// page's first script at build time (web/CMakeLists.txt): the explorer's
// script calls window.layOut as it starts.
(() => {
  if (!document.getElementById('canvas')) return;  // no WebGL: the page says so instead
  const page = document.documentElement;
  const touch = navigator.maxTouchPoints > 0 || matchMedia('(any-pointer: coarse)').matches;
  const codePanel = document.getElementById('code-panel');
  const panelSwitch = document.getElementById('panel-switch');
  const panel = document.getElementById('panel');
  const codePlace = document.getElementById('code-place');
  function layOut() {
    const beside = touch || page.dataset.explorer === 'shown';
    page.dataset.layout = beside ? 'beside' : 'corner';
    const width = window.innerWidth;
    const height = window.innerHeight;
    // Right: at least 200 px wide, at most 45 % of the window. Below: at
    // least two rows of controls (100 px), or the arrows and a row (200 px).
    const right = width > height * 1.2;
    const side = right
      ? Math.round(Math.max(200, Math.min(width - height, width * 0.45)))
      : Math.round(Math.max(touch ? 200 : 100, height - width));
    page.dataset.side = right ? 'right' : 'below';
    page.style.setProperty('--side', `${side}px`);
    if (!right && side < 160) page.dataset.compact = '';
    else delete page.dataset.compact;
    // The code beside the controls only in a tall side; else in their place.
    codePlace.hidden = codePanel.hidden;
    const sharing = !codePanel.hidden && !(right && height >= 600);
    panelSwitch.hidden = !beside || !sharing;
    if (!sharing) delete page.dataset.showing;
    else if (!page.dataset.showing) page.dataset.showing = 'controls';
    showsMore();
  }
  window.layOut = layOut;

  // A panel that holds more than fits says so: a mark at the edge it scrolls
  // towards (a touch screen shows no scroll bar until it is scrolled).
  const scrolling = [[panel, document.getElementById('scroll-hint')],
    [codePanel, document.getElementById('code-hint')]];
  function showsMore() {
    for (const [scroller, hint] of scrolling) {
      const below = scroller.scrollHeight - scroller.clientHeight - scroller.scrollTop > 1;
      const above = scroller.scrollTop > 1;
      hint.hidden = !below && !above;
      hint.dataset.towards = below ? 'down' : 'up';
      hint.textContent = below ? '\u25bc' : '\u25b2';
    }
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
  document.getElementById('arrows').hidden = !touch;
  layOut();
  window.addEventListener('resize', layOut);
  new ResizeObserver(showsMore).observe(document.getElementById('keys'));
  new ResizeObserver(showsMore).observe(document.getElementById('caption'));
  new ResizeObserver(showsMore).observe(codePanel);
  new MutationObserver(layOut).observe(codePanel, { attributes: true, attributeFilter: ['hidden'] });
  new MutationObserver(showsMore).observe(codePanel, { childList: true });
  // The strip's copy of the caption, for its first line.
  const caption = document.getElementById('caption');
  new MutationObserver(() => {
    document.getElementById('caption-line').textContent = caption.textContent;
  }).observe(caption, { childList: true, characterData: true, subtree: true });
})();
