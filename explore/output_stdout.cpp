#include <cstdio>
#include <string>

#include "explore/explore.h"
#include "frame_steps.h"

// What the explorer tells a learner on standard output (a terminal, or on
// Windows the console it was started from): each step's lines and each call
// it changes. The page shows them in its code panel and controls instead.

void printLine(const std::string& line)
{
    // At once, not when the buffer fills: the learner reads it beside the
    // picture it belongs to (a pipe or a file buffers standard output whole).
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string stepListing(int step)
{
    if (step == 0) {
        return "The whole frame again: stepping ended.\n\n";
    }
    std::string out = "Step " + std::to_string(step) + " of " + std::to_string(frameStepCount) +
                      ": " + stepName(step) + "\n";
    for (const SourceExcerpt& excerpt : frameStepSource) {
        if (excerpt.step != step) {
            continue;
        }
        out += std::string(excerpt.file) + ", lines " + std::to_string(excerpt.firstLine) + "-" +
               std::to_string(excerpt.lastLine) + " (" + excerpt.name + "):\n";
        int number = excerpt.firstLine;
        for (const char* line = excerpt.text; *line != '\0'; ++number) {
            const std::string text(line, std::string(line).find('\n'));
            char prefix[16];
            std::snprintf(prefix, sizeof prefix, "%s%4d  ",
                          number == excerpt.markedLine ? ">" : " ", number);
            out += prefix + text + "\n";
            line += text.size() + 1;
        }
    }
    return out + "\n";
}

void printStep(int step)
{
    std::fputs(stepListing(step).c_str(), stdout);
    std::fflush(stdout);
}
