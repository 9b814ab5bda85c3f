#include "explore/explore.h"
#include "frame_steps.h"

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
        // A spin let go while stepping is the learner's latest choice.
        explorer.paused = explorer.paused && explorer.pausedBeforeSteps;
    }
    explorer.step = step;
}

void nextStep(bool held)
{
    if (explorer.step == frameStepCount) {
        if (!held) {
            goToStep(0);
        }
        return;
    }
    goToStep(explorer.step + 1);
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
