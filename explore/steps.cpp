#include <cstdio>
#include <string>

#include "explore/explore.h"
#include "frame_steps.h"

namespace {

// Numbered as in docs/how-it-works.md, in the order renderFrame takes them.
const char* const stepNames[] = {"the clear", "the lights", "the camera", "the cube pass",
                                 "the square pass"};
static_assert(sizeof stepNames / sizeof stepNames[0] == frameStepCount,
              "a name for each statement of renderFrame");

void goToStep(int step)
{
    if (step == explorer.step) {
        return;
    }
    // A step's picture is of one frame: the spin is held while stepping.
    if (explorer.step == 0) {
        explorer.pausedBeforeSteps = explorer.paused;
        explorer.paused = true;
    } else if (step == 0) {
        explorer.paused = explorer.pausedBeforeSteps;
    }
    explorer.step = step;
    std::fputs(stepListing(step).c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace

const char* stepName(int step)
{
    return step >= 1 && step <= frameStepCount ? stepNames[step - 1] : "";
}

void nextStep()
{
    goToStep(explorer.step == frameStepCount ? 0 : explorer.step + 1);
}

// From the whole frame, back to its last step.
void previousStep()
{
    goToStep(explorer.step == 0 ? frameStepCount : explorer.step > 1 ? explorer.step - 1 : 1);
}

void endSteps()
{
    goToStep(0);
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
            std::snprintf(prefix, sizeof prefix, "%s%4d  ", number == excerpt.markedLine ? ">" : " ",
                          number);
            out += prefix + text + "\n";
            line += text.size() + 1;
        }
    }
    return out + "\n";
}
