// The texts of the explorer's tables, which xgettext cannot find (they are
// table cells, looked up where they are used): each view's, pass's,
// number's, the mask operation's and switch's title words and caption
// sentences, the stencil view's colours' names, each step's name and
// sentence, as messages of a .pot on standard output, with the context each
// is looked up with. po/update adds them to po/stencil-demo.pot.

#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "explore/explore.h"

namespace {

std::set<std::pair<std::string, std::string>> written;

std::string quoted(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

void message(const char* file, const char* context, const char* text)
{
    if (text == nullptr || *text == '\0' || !written.emplace(context, text).second) {
        return;
    }
    std::printf("#: %s\nmsgctxt \"%s\"\nmsgid \"%s\"\nmsgstr \"\"\n\n", file, context,
                quoted(text).c_str());
}

}  // namespace

int main()
{
    const char* const rows = "explore/state_words.cpp";
    for (const ViewRow& row : viewRows()) {
        message(rows, "title", row.title);
        message(rows, "caption", row.says);
    }
    for (const PassRow& row : passRows()) {
        message(rows, "title", row.title);
        for (const char* draws : row.draws) {
            message(rows, "caption", draws);
        }
        message(rows, "caption", row.drawsWithoutTest);
    }
    for (const NumberRow& row : numberRows()) {
        message(rows, "title", row.title);
        message(rows, "caption", row.says);
    }
    message("explore/comparisons.cpp", "title", maskOpRow().title);
    message("explore/comparisons.cpp", "caption", maskOpRow().says);
    for (const SwitchRow& row : switchRows()) {
        message(rows, "title", row.title);
        message(rows, "caption", row.says);
    }
    for (const StencilColour& colour : stencilColourRows()) {
        message("explore/stencil_colours.cpp", "colour", colour.name);
    }
    for (const FrameStep& step : frameSteps()) {
        message("explore/frame_steps.cpp", "step", step.name);
        message("explore/frame_steps.cpp", "caption", step.says);
    }
}
