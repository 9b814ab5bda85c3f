// The program's entry in a web page: the same start-up as the native window,
// with the page's canvas as the window. The canvas fills the viewport, so a
// resize of the browser window is a resize of the GLUT window.

#include <GL/freeglut_std.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <string>
#include <utility>

#include "explore/explore.h"
#include "platform/window.h"

namespace {

EM_BOOL followViewport(int /*eventType*/, const EmscriptenUiEvent* /*event*/, void* /*userData*/)
{
    int width = 0;
    int height = 0;
    wantedWindowSize(&width, &height);
    if (width != glutGet(GLUT_WINDOW_WIDTH) || height != glutGet(GLUT_WINDOW_HEIGHT)) {
        glutReshapeWindow(width, height);  // calls the reshape handler
    }
    return EM_FALSE;
}

}  // namespace

// The canvas changes size without the window when the page's controls move
// beside it (the explorer shown or hidden), and a change of devicePixelRatio
// alone (the window moved to another screen, the page zoomed) changes its
// size in device pixels, but browsers fire no resize for either, nor always a
// media-query change: both are made a resize, the density looked for at every
// animation frame, so that the canvas follows at once.
EM_JS(void, followCanvas, (), {
    new ResizeObserver(function() {
        if (!ABORT) {
            window.dispatchEvent(new Event('resize'));
        }
    }).observe(Module['canvas']);
    var ratio = window.devicePixelRatio;
    (function check() {
        if (ABORT) {
            return;
        }
        if (window.devicePixelRatio != ratio) {
            ratio = window.devicePixelRatio;
            window.dispatchEvent(new Event('resize'));
        }
        window.requestAnimationFrame(check);
    })();
});

// std::exit, which ends the program on Escape, would leave a page's runtime
// alive for the idle loop's next animation frame, so that frames went on. The build
// links every call of exit here instead: the runtime ends for good (no more
// frames or resizes, the last picture stays) and the page is told the status.
extern "C" [[noreturn]] void __wrap_exit(int status)  // NOLINT(bugprone-reserved-identifier)
{
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_force_exit(status);
    __builtin_unreachable();
}

namespace {

bool exploring = false;

}  // namespace

// The page's "Look inside" control: the explorer, in the running program.
extern "C" EMSCRIPTEN_KEEPALIVE void lookInside()
{
    exploring = true;
    startExplorer();
}

// The page's pointer on the canvas, in its pixels from the top-left corner:
// phase 0 pressed, 1 moved while pressed, 2 released. Only the explorer
// acts on it.
extern "C" EMSCRIPTEN_KEEPALIVE void explorePointer(int phase, int x, int y)
{
    if (!exploring) {
        return;
    }
    if (phase == 0) {
        pointerPressed(x, y);
    } else if (phase == 1) {
        pointerMoved(x, y);
    } else {
        pointerReleased();
    }
}

// The explorer's state for the page's caption, buttons and address: the
// view's name, then a word for each switch that is on.
extern "C" EMSCRIPTEN_KEEPALIVE const char* explorerState()
{
    static std::string words;
    switch (explorer.view) {
    case View::frame:
        words = "frame";
        break;
    case View::cubePass:
        words = "cubes";
        break;
    case View::squarePass:
        words = "square";
        break;
    case View::stencil:
        words = "stencil";
        break;
    case View::depth:
        words = "depth";
        break;
    }
    const std::pair<bool, const char*> flags[] = {
        {explorer.testOff, " notest"},      {explorer.maskShown, " mask"},
        {explorer.maskEdited, " edited"},   {explorer.paused, " paused"},
        {explorer.lightMarkers, " lights"}, {explorer.lightsAsIntended, " intended"},
    };
    for (const auto& [on, word] : flags) {
        if (on) {
            words += word;
        }
    }
    return words.c_str();
}

int main(int argc, char** argv)
{
    const bool explore = explorerAsked(argc, argv);
    openWindow(&argc, argv);
    if (explore) {
        lookInside();
    }
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE,
                                   followViewport);
    followCanvas();
    glutMainLoop();
}
