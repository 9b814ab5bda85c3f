// The page's start, before Emscripten's runtime: the WebGL check, the
// program's Module (its canvas, whether it runs, what its end shows) and the
// note that the demo has ended. Put into the page's first script at build
// time (web/CMakeLists.txt), so that Module exists when the runtime starts.
(() => {
  const canvas = document.getElementById('canvas');

  // WebGL clears a drawing buffer after showing it, stencil included, unless
  // asked to keep it; the mask is written once per resize and must outlive
  // every frame, as it does in a native window's stencil buffer.
  const getContext = canvas.getContext.bind(canvas);
  canvas.getContext = (type, attributes) =>
    getContext(type, { ...attributes, preserveDrawingBuffer: true });

  // The context the program will draw with, asked for here with the
  // attributes GLUT asks for: GLUT's own request then gets this one back, so
  // that the check starts no context of its own.
  function hasWebGLWithStencil() {
    const gl = canvas.getContext('webgl',
      { alpha: false, antialias: false, depth: true, stencil: true });
    return gl !== null && gl.getParameter(gl.STENCIL_BITS) > 0;
  }

  const supported = hasWebGLWithStencil();
  if (!supported) {
    const sentence = document.getElementById('no-webgl');
    sentence.hidden = false;
    document.querySelector('main').replaceWith(sentence);
    document.getElementById('about').remove();
    document.getElementById('canvas-name').remove();
  }

  // Escape ends the program with std::exit: the runtime stops, and its
  // status is kept on the page. The exception that unwinds the program's
  // stack on the way out is no error of the page's. The canvas keeps the
  // size it had, so that a later resize does not stretch the last picture,
  // and the note covers the top tenth of it.
  window.addEventListener('error', (event) => {
    if (event.error && event.error.name === 'ExitStatus') event.preventDefault();
  });
  function ended(status) {
    const { left, top, width, height } = canvas.getBoundingClientRect();
    canvas.style.flex = 'none';
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
    for (const id of ['arrows', 'keys', 'caption', 'caption-hint', 'scroll-hint', 'code-hint', 'code-side-hint']) {
      document.getElementById(id).hidden = true;
    }
    window.removeEventListener('resize', window.layOut);
    document.getElementById('look-inside').disabled = true;
    const note = document.getElementById('ended');
    Object.assign(note.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`,
      height: `${height / 10}px`, fontSize: `${Math.min(width, height) * 0.035}px` });
    note.hidden = false;
    document.body.dataset.exitStatus = String(status);
  }
  window.Module = { canvas, noInitialRun: !supported, onExit: ended };
})();
