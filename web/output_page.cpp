#include <emscripten/emscripten.h>

#include <string>
#include <utility>
#include <vector>

#include "explore/explore.h"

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
    if (step == shownStep && issuedCalls() == shownCalls) {
        return;
    }
    shownStep = step;
    shownCalls = issuedCalls();
    tellTheCodePanel();
}

namespace {

const IssuedCall* issuedAt(int i)
{
    const std::vector<IssuedCall>& calls = issuedCalls();
    return i >= 0 && i < static_cast<int>(calls.size()) ? &calls[static_cast<std::size_t>(i)]
                                                        : nullptr;
}

const char* kept(std::string text)
{
    static std::string last;
    last = std::move(text);
    return last.c_str();
}

}  // namespace

// The calls the explorer issued in the last frame where it departs from the
// program, one field at a time: the scene function, the program's line there,
// where the call stands (0 in its place, 1 after it, 2 before it), the call,
// and the comment a listing puts beside it.
extern "C" EMSCRIPTEN_KEEPALIVE int explorerIssuedCount()
{
    return static_cast<int>(issuedCalls().size());
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* explorerIssuedFunction(int i)
{
    const IssuedCall* call = issuedAt(i);
    return call != nullptr ? call->function : "";
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* explorerIssuedPrograms(int i)
{
    const IssuedCall* call = issuedAt(i);
    return kept(call != nullptr ? call->programs : "");
}

extern "C" EMSCRIPTEN_KEEPALIVE int explorerIssuedPlacement(int i)
{
    const IssuedCall* call = issuedAt(i);
    return call != nullptr ? static_cast<int>(call->placement) : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* explorerIssuedCall(int i)
{
    const IssuedCall* call = issuedAt(i);
    return kept(call != nullptr ? call->call : "");
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* explorerIssuedNote(int i)
{
    const IssuedCall* call = issuedAt(i);
    return kept(call != nullptr ? issuedNote(*call) : "");
}

// The code panel's heading for a step (0: the whole frame), where its
// function stands, and the caption of a function it shows.
extern "C" EMSCRIPTEN_KEEPALIVE const char* explorerStepHeading(int step)
{
    return kept(stepHeading(step));
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* explorerStepPlace(int step)
{
    return kept(stepPlace(step));
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* explorerExcerptCaption(int function)
{
    return kept(excerptCaption(function));
}
