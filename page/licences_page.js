// The page's "Licences" link, beside the "Look inside" control in the
// corner group: it shows, in the page itself (so that it works from disk
// too), the program's licence and the notices of the code compiled into the
// page, which the build puts in window.pageLicences.
(() => {
  const style = document.createElement('style');
  style.textContent = `
    #licences-link { font: 13px sans-serif; padding: 3px 8px; border: 1px solid #555;
      border-radius: 6px; color: #000; background: #fff; white-space: nowrap;
      display: flex; align-items: center; justify-content: center; box-sizing: border-box; }
    body > #licences-link { position: fixed; top: 8px; right: 8px; }
    #licences { width: min(46em, 90vw); max-height: 85vh; padding: 0 1em 1em;
      font: 14px sans-serif; }
    #licences pre { white-space: pre-wrap; overflow-wrap: anywhere; font: 12px monospace; }`;
  document.head.append(style);

  const link = document.createElement('a');
  link.id = 'licences-link';
  link.href = '#licences';

  const dialog = document.createElement('dialog');
  dialog.id = 'licences';
  dialog.setAttribute('aria-labelledby', 'licences-heading');
  const heading = document.createElement('h2');
  heading.id = 'licences-heading';
  const close = document.createElement('button');
  close.type = 'button';
  // Its own words in the page's language; the licences' texts stay as written.
  const words = () => {
    link.textContent = tr('link', 'Licences');
    heading.textContent = tr('heading', 'Licences');
    close.textContent = tr('button', 'Close');
  };
  words();
  window.addEventListener('pagelanguage', words);
  const text = document.createElement('pre');
  text.textContent = window.pageLicences;
  dialog.append(heading, close, text);
  document.body.append(dialog);

  link.addEventListener('click', (event) => {
    event.preventDefault();
    dialog.showModal();
  });
  close.addEventListener('click', () => dialog.close());
  // Enter on the link opens it, and the keys in the open dialog are its own
  // (Escape closes it, the arrows scroll), not the program's: the toolkit
  // takes every key on the window and cancels what it handles, and this
  // listener, added before the program starts, comes first. Every other key
  // goes on to the page's own key handling (pageKeys.forProgram).
  for (const type of ['keydown', 'keypress', 'keyup']) {
    window.addEventListener(type, (event) => {
      if (dialog.open || (event.target === link && event.key === 'Enter')) {
        event.stopImmediatePropagation();
      }
    }, true);
  }

  // In the corner group, before "Look inside"; alone in the corner where the
  // page has none (a browser without WebGL).
  const corner = document.getElementById('corner');
  if (corner) corner.prepend(link);
  else document.body.append(link);
})();
