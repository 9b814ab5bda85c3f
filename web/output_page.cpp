#include <emscripten/bind.h>
#include <emscripten/emscripten.h>

#include <string>
#include <utility>
#include <vector>

#include "explore/explore.h"
#include "frame_steps.h"
#include "platform/text.h"

// A page's standard output is the browser's console, which a learner does not
// read: the page's controls name the calls the explorer changed, and its
// code panel shows each step's lines, with the calls the explorer issued in
// the last frame where they stand, instead.
void printLine(const std::string& /*line*/) {}

// The page's code panel, when it is there.
EM_JS(void, tellTheCodePanel, (), {
    if (Module['whatRan']) {
        Module['whatRan']();
    }
});

// The code panel is told once a frame has run a step, or issued calls, that
// the last one it was told of did not.
void showWhatRan(int step)
{
    static int shownStep = 0;
    static std::vector<IssuedCall> shownCalls;
    static std::vector<IssuedCall> shownMaskCalls;
    if (step == shownStep && issuedCalls() == shownCalls && maskCalls() == shownMaskCalls) {
        return;
    }
    shownStep = step;
    shownCalls = issuedCalls();
    shownMaskCalls = maskCalls();
    tellTheCodePanel();
}

namespace {

using emscripten::val;

// The calls the explorer issued where it departs from the program: the
// scene function, the program's line there, where the call stands (0 in its
// place, 1 after it, 2 before it), the call, and the comment a listing puts
// beside it.
val callsOf(const std::vector<IssuedCall>& records)
{
    val calls = val::array();
    for (const IssuedCall& record : records) {
        val call = val::object();
        call.set("function", std::string(record.function));
        call.set("programs", std::string(record.programs));
        call.set("placement", static_cast<int>(record.placement));
        call.set("call", std::string(record.call));
        call.set("note", issuedNote(record));
        calls.call<void>("push", call);
    }
    return calls;
}

// What the last frame ran, for the code panel, typed: the step (0: the whole
// frame), the panel's heading and where the step's function stands, each
// excerpt's caption, the calls the explorer issued in the frame, and those
// it last wrote the mask with (with the heading the panel gives them).
val whatRan()
{
    val ran = val::object();
    ran.set("step", explorer.step);
    ran.set("heading", stepHeading(explorer.step));
    ran.set("place", stepPlace(explorer.step));
    val captions = val::array();
    for (std::size_t function = 0; function < std::size(sourceFunctions); ++function) {
        captions.call<void>("push", excerptCaption(static_cast<int>(function)));
    }
    ran.set("captions", captions);
    ran.set("calls", callsOf(issuedCalls()));
    ran.set("maskCalls", callsOf(maskCalls()));
    ran.set("maskHeading", std::string(tr("code panel", "The mask, as the explorer's calls last "
                                                        "wrote it")));
    return ran;
}

}  // namespace

EMSCRIPTEN_BINDINGS(what_ran)
{
    emscripten::function("explorerWhatRan", &whatRan);
}
