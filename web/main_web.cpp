// The program's entry in a web page: the same start-up as the native window,
// with the page's canvas as the window. The canvas fills the viewport, so a
// resize of the browser window is a resize of the GLUT window.

#include <GL/freeglut_std.h>
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

#include "explore/explore.h"
#include "explore/predict.h"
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

// The page is told of every change of the explorer's state (a key, a click's
// cells, a resize, an address), and reads it whole from explorerState().
EM_JS(void, tellThePage, (), {
    if (Module['explorerChanged']) {
        Module['explorerChanged']();
    }
});

}  // namespace

// The page's "Look inside" control: the explorer, in the running program.
extern "C" EMSCRIPTEN_KEEPALIVE void lookInside()
{
    exploring = true;
    setStateListener(tellThePage);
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
    stopPredicting();
    explorer = ExplorerState{};
    askForTheProgramsMask();
    stateChanged();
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

using emscripten::val;

val list(const std::vector<std::string>& items)
{
    val array = val::array();
    for (const std::string& item : items) {
        array.call<void>("push", item);
    }
    return array;
}

// A row's control on the page: its id and key, and whether it is pressed or
// the value it names.
val control(const char* id, unsigned char key)
{
    val made = val::object();
    made.set("id", std::string(id));
    made.set("key", std::string(1, static_cast<char>(key)));
    return made;
}

// The explorer's state for the page, typed: the view's and the passes'
// comparisons' ids, each switch by its id, the step, the caption, the
// title's words, the address's words (the scene's included), and a control
// for each row that has a key.
val explorerState()
{
    val state = val::object();
    state.set("view", std::string(viewRow(explorer.view).id));
    state.set("step", explorer.step);
    state.set("stepCount", static_cast<int>(frameSteps().size()));
    state.set("stepName", std::string(stepName(explorer.step)));
    state.set("paused", explorer.paused);
    state.set("edited", explorer.maskEdited);
    val tests = val::object();
    val switches = val::object();
    val controls = val::array();
    for (const ViewRow& row : viewRows()) {
        val made = control(row.id, row.key);
        made.set("pressed", explorer.view == row.view);
        controls.call<void>("push", made);
    }
    for (const PassRow& row : passRows()) {
        const Comparison test = explorer.*row.test;
        tests.set(row.id, std::string(comparisonName(test)));
        val made = control(row.id, row.key);
        made.set("value", std::string(comparisonName(test)));
        made.set("changed", test != row.programs);
        controls.call<void>("push", made);
    }
    for (const NumberRow& row : numberRows()) {
        val made = control(row.id, row.key);
        made.set("value", std::to_string(explorer.*row.value));
        made.set("changed", explorer.*row.value != row.programs);
        controls.call<void>("push", made);
    }
    const OpRow& op = maskOpRow();
    val opControl = control(op.id, op.key);
    opControl.set("value", std::string(stencilOpRow(explorer.*op.op).name));
    opControl.set("changed", explorer.*op.op != op.programs);
    controls.call<void>("push", opControl);
    for (const SwitchRow& row : switchRows()) {
        if (*row.id == '\0') {
            continue;
        }
        switches.set(row.id, explorer.*row.on);
        if (row.key != 0) {
            val made = control(row.id, row.key);
            made.set("pressed", explorer.*row.on);
            controls.call<void>("push", made);
        }
    }
    // The prediction's: its key's control pressed while predicting.
    val predicting = control(predictWord, 'q');
    predicting.set("pressed", prediction.on);
    controls.call<void>("push", predicting);
    val predicted = val::object();
    predicted.set("on", prediction.on);
    predicted.set("exercise", prediction.exercise);
    predicted.set("revealed", prediction.revealed);
    predicted.set("marked", static_cast<int>(prediction.marks.count()));
    state.set("prediction", predicted);
    state.set("tests", tests);
    state.set("switches", switches);
    state.set("controls", controls);
    state.set("caption", explorerCaption());
    state.set("address", list(pageAddress()));
    // The address's own words, for telling a site's words from the explorer's.
    state.set("addressNames", list(addressNames()));
    return state;
}

}  // namespace

EMSCRIPTEN_BINDINGS(explorer)
{
    emscripten::function("explorerState", &explorerState);
    // An address's words (location.search), applied by the program itself.
    emscripten::function("applyAddress", &applyAddress);
}

int main(int argc, char** argv)
{
    const bool explore = explorerAsked(argc, argv);
    openWindow(&argc, argv);
    // The page's language switch: the title's words in the new language.
    whenLanguageChanges(stateChanged);
    if (explore) {
        lookInside();
    }
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE,
                                   followViewport);
    followCanvas();
    glutMainLoop();
}
