#include <algorithm>
#include <cstdio>
#include <string>

#include "explore/explore.h"
#include "frame_steps.h"
#include "platform/text.h"

// What the explorer tells a learner on standard output (a terminal, or on
// Windows the console it was started from): each step's lines and each call
// it changes. The page shows them in its code panel and controls instead.

namespace {

// A line's code, as the explorer's record names the program's line: without
// its comment and the spaces around it.
std::string codeOf(const std::string& line)
{
    std::string code = line.substr(0, line.find("//"));
    const std::size_t first = code.find_first_not_of(' ');
    const std::size_t last = code.find_last_not_of(' ');
    return first == std::string::npos ? "" : code.substr(first, last - first + 1);
}

std::string numbered(const char* prefix, int number, const std::string& text)
{
    char start[16];
    std::snprintf(start, sizeof start, "%s%4d  ", prefix, number);
    return start + text + "\n";
}

// A call the explorer added beside the program's line: no number of its own.
std::string added(const std::string& indent, const IssuedCall& call)
{
    return "    +  " + indent + call.call + " " + issuedNote(call) + "\n";
}

// One function's lines, numbered, `marked` marked, and the explorer's calls
// where they stand (by default the last frame's).
std::string excerpt(const SourceFunction& function, int marked,
                    const std::vector<IssuedCall>& calls = issuedCalls())
{
    std::string out = fill(tr("listing", "{file}, lines {first}-{last} ({function}):"),
                           {{"file", function.file},
                            {"first", std::to_string(function.firstLine)},
                            {"last", std::to_string(function.lastLine)},
                            {"function", function.name}}) +
                      "\n";
    const std::string text = function.text;
    int number = function.firstLine;
    for (std::size_t at = 0; at < text.size(); ++number) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        const std::string code = codeOf(line);
        const std::string indent = line.substr(0, line.find_first_not_of(' '));
        std::string instead;
        std::string after;
        for (const IssuedCall& call : calls) {
            if (call.function != std::string(function.name) || call.programs != code) {
                continue;
            }
            if (call.placement == Placement::before) {
                out += added(indent, call);
            } else if (call.placement == Placement::after) {
                after += added(indent, call);
            } else {
                instead = indent + call.call + " " + issuedNote(call);
            }
        }
        const char* prefix = number == marked ? ">" : instead.empty() ? " " : "*";
        out += numbered(prefix, number, instead.empty() ? line : instead) + after;
    }
    return out;
}

// The whole frame: the functions where the explorer's calls stand, each
// once, in the order of the build's cut (renderFrame first); then the
// function that wrote the mask, when the explorer's calls wrote it.
std::string wholeFrameListing()
{
    std::string shown;
    for (const SourceFunction& function : sourceFunctions) {
        const std::vector<IssuedCall>& calls = issuedCalls();
        if (std::any_of(calls.begin(), calls.end(), [&function](const IssuedCall& call) {
                return call.function == std::string(function.name);
            })) {
            shown += excerpt(function, 0);
        }
    }
    std::string out =
        shown.empty()
            ? tr("listing", "The whole frame, every call the program's own.") + std::string("\n")
            : tr("listing", "The whole frame, with the explorer's calls where they run:") +
                  std::string("\n") + shown;
    if (!maskCalls().empty()) {
        out += tr("listing", "The mask, as the explorer's calls last wrote it:") +
               std::string("\n") + excerpt(sourceFunctions[maskFunction], 0, maskCalls());
    }
    return out + "\n";
}

}  // namespace

void printLine(const std::string& line)
{
    // At once, not when the buffer fills: the learner reads it beside the
    // picture it belongs to (a pipe or a file buffers standard output whole).
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Short enough to keep the marked line in a terminal's view: renderFrame, the
// function the step's line runs, and what that calls named, not printed.
std::string stepListing(int step)
{
    if (step < 1 || step > frameStepCount) {
        return wholeFrameListing();
    }
    std::string out = stepHeading(step) + "\n";
    const char* runs = "";
    for (const StepFunction& shown : frameStepFunctions) {
        if (shown.step != step) {
            continue;
        }
        const SourceFunction& function = sourceFunctions[shown.function];
        if (shown.depth <= 1) {
            out += excerpt(function, shown.depth == 0 ? frameStepLines[step - 1] : 0);
            runs = function.name;
        } else if (shown.depth == 2) {
            out += fill(tr("listing", "{caller} calls {function}, in {file} at line {line}."),
                        {{"caller", runs},
                         {"function", function.name},
                         {"file", function.file},
                         {"line", std::to_string(function.signatureLine)}}) +
                   "\n";
        }
    }
    return out + "\n";
}

void showWhatRan(int step)
{
    static std::string shown = stepListing(0);
    const std::string listing = stepListing(step);
    if (listing == shown) {
        return;
    }
    shown = listing;
    std::fputs(listing.c_str(), stdout);
    std::fflush(stdout);
}
