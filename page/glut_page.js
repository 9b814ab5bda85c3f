// What the page changes in Emscripten's GLUT (library_glut.js), as a
// JavaScript library linked after it.
mergeInto(LibraryManager.library, {
  // The idle handler once per animation frame, as a native window whose swap
  // waits for the screen draws one frame per refresh: GLUT's own 4 ms timers
  // drew about four frames for every one a 60 Hz screen shows, and a hidden
  // tab draws nothing now.
  glutIdleFunc__deps: ['$GLUT', '$Browser'],
  glutIdleFunc__sig: 'vi',
  glutIdleFunc: function(func) {
    function frame() {
      if (GLUT.idleFunc) {
        {{{ makeDynCall('v', 'GLUT.idleFunc') }}}();
        Browser.safeRequestAnimationFrame(frame);
      }
    }
    if (!GLUT.idleFunc) {
      Browser.safeRequestAnimationFrame(frame);
    }
    GLUT.idleFunc = func;
  },

  // GLUT turns touches on the canvas into mouse events, for which the program
  // has no handler, and cancels them in a listener that browsers make passive,
  // which logs an error on every touch. The page's arrow buttons take touches.
  // GLUT also takes every key it knows, wherever the focus is, and cancels
  // it, Tab and F5 included: the page hands it only the program's keys
  // (pageKeys.forProgram).
  $GLUT__postset: 'GLUT.touchHandler = function() {};' +
    'GLUT.onKeydown = pageKeys.forProgram(GLUT.onKeydown);' +
    'GLUT.onKeyup = pageKeys.forProgram(GLUT.onKeyup);',

  // The explorer's clicks come from the page's pointer handler, which takes
  // touches and pens too (explore_page.js): GLUT's own mouse events would
  // flip a cell twice.
  glutMouseFunc: function(func) {},
  glutMotionFunc: function(func) {},
});
