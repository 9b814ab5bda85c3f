// The touch screen's arrow buttons press the arrow keys they name, held as
// a key is held (pageKeys, page_keys.js, which comes before this in the
// runtime's script).
(() => {
  if (!document.getElementById('canvas')) return;  // no WebGL: no buttons
  for (const button of document.querySelectorAll('#arrows button')) {
    window.pageKeys.holdWith(button, button.dataset.key);
  }
})();
