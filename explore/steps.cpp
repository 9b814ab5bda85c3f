#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "explore/explore.h"
#include "frame_steps.h"

namespace {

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
    printStep(step);
}

}  // namespace

// The name is the title's, from the state words: "step 4 of 5: the cube pass".
const char* stepName(int step)
{
    const std::string address = "step=" + std::to_string(step);
    const std::vector<StateWords>& rows = stateWords();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&address](const StateWords& r) { return r.address == address; });
    if (row == rows.end()) {
        return "";
    }
    const char* name = std::strstr(row->title, ": ");
    return name != nullptr ? name + 2 : row->title;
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
