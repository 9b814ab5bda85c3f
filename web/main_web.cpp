// The program's entry in a web page: the same start-up as the native window,
// with the page's canvas as the window. The canvas fills the viewport, so a
// resize of the browser window is a resize of the GLUT window.

#include <GL/freeglut_std.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <string>
#include <vector>

#include "explore/explore.h"
#include "platform/text.h"
#include "platform/window.h"
#include "scene/scene.h"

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

// The page's "Look inside" control pressed again: the ordinary frame and
// keys. Every view and switch goes, the ones other controls add included
// (a default state), and the next frame writes the program's mask, so that no
// flipped cell outlives the explorer. The page hands the program its
// ordinary keys only from now on.
extern "C" EMSCRIPTEN_KEEPALIVE void leaveExplorer()
{
    exploring = false;
    explorer = ExplorerState{};
    askForTheProgramsMask();
    updateTitle();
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

namespace {

// A string as JSON: the caption's words and the keys, quotes and
// backslashes escaped.
std::string json(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

std::string jsonList(const std::vector<std::string>& items)
{
    std::string list;
    for (const std::string& item : items) {
        list += (list.empty() ? "" : ",") + json(item);
    }
    return "[" + list + "]";
}

}  // namespace

// The explorer's state words (explore/state_words.cpp) that the page's
// address may hold, as JSON: [{"address": "view=stencil", "keys": "s"}, ...],
// in the order their keys are to be pressed (none for the program's own).
extern "C" EMSCRIPTEN_KEEPALIVE const char* explorerWords()
{
    static std::string words;
    words.clear();
    for (const StateWords& row : stateWords()) {
        if (*row.address != '\0') {
            words += (words.empty() ? "" : ",") + std::string("{\"address\":") + json(row.address) +
                     ",\"keys\":" + json(row.keys) + "}";
        }
    }
    words = "[" + words + "]";
    return words.c_str();
}

// The explorer's state for the page's caption, buttons and address, as JSON:
// {"caption": "...", "address": ["view=stencil", ...], "on": ["s", ...],
// "tests": {"c": "GL_NOTEQUAL", "v": "GL_EQUAL"}}: "on" the keys of the rows
// that are on (a toggle of that key is pressed), "tests" the comparison in
// force that each key's control names.
extern "C" EMSCRIPTEN_KEEPALIVE const char* explorerState()
{
    static std::string state;
    std::vector<std::string> on;
    for (const StateWords& row : stateWords()) {
        if (row.on(explorer) && *row.keys != '\0') {
            on.emplace_back(row.keys);
        }
    }
    // The passes' comparisons by the keys that change them, which the
    // page's controls of those keys name.
    const std::string tests = std::string("{\"c\":") + json(comparisonName(explorer.cubeTest)) +
                              ",\"v\":" + json(comparisonName(explorer.squareTest)) + "}";
    state = "{\"caption\":" + json(explorerCaption()) +
            ",\"address\":" + jsonList(explorerAddress()) + ",\"on\":" + jsonList(on) +
            ",\"tests\":" + tests + "}";
    return state.c_str();
}

// The frame's step shown (0 for the whole frame), and a step's name, for
// the page's code panel.
extern "C" EMSCRIPTEN_KEEPALIVE int explorerStep()
{
    return explorer.step;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* explorerStepName(int step)
{
    return stepName(step);
}

// The scene's numbers a link gives back exactly: the diamond's corner and
// the spin, as "x y angle", each in hundredths.
extern "C" EMSCRIPTEN_KEEPALIVE const char* explorerScene()
{
    static std::string scene;
    const auto hundredths = [](float value) { return std::to_string(std::lround(value * 100.0F)); };
    scene = hundredths(squareX) + " " + hundredths(squareY) + " " + hundredths(angle);
    return scene.c_str();
}

// An address's diamond and spin, placed before the first frame it shows.
extern "C" EMSCRIPTEN_KEEPALIVE void exploreScene(float x, float y, float spin)
{
    squareX = x;
    squareY = y;
    angle = spin;
}

int main(int argc, char** argv)
{
    const bool explore = explorerAsked(argc, argv);
    openWindow(&argc, argv);
    // The page's language switch: the title's words in the new language.
    whenLanguageChanges(updateTitle);
    if (explore) {
        lookInside();
    }
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE,
                                   followViewport);
    followCanvas();
    glutMainLoop();
}
