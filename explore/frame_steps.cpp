#include "explore/explore.h"
#include "platform/text.h"

// The frame's steps in renderFrame's order, each once: the title, the
// caption, the address, the listing and the page's code panel take their
// number, name and sentence from here.
const std::vector<FrameStep>& frameSteps()
{
    static const std::vector<FrameStep> steps = {
        {"clear", "the clear", PassRun::none,
         "Step {n} of {count}, the clear, clears the colour and depth and keeps the mask."},
        {"lights", "the lights", PassRun::none,
         "Step {n} of {count}, the lights, places them through the modelview the last frame "
         "left; nothing is drawn yet."},
        {"camera", "the camera", PassRun::none,
         "Step {n} of {count}, the camera, is set on the projection matrix; nothing is drawn yet."},
        {"cubes", "the cube pass", PassRun::cubes, "Step {n} of {count} is the cube pass."},
        {"square", "the square pass", PassRun::square,
         "Step {n} of {count}, the square pass, ends the frame."},
    };
    return steps;
}

const char* stepName(int step)
{
    const std::vector<FrameStep>& steps = frameSteps();
    if (step < 1 || step > static_cast<int>(steps.size())) {
        return "";
    }
    return tr("step", steps[static_cast<std::size_t>(step) - 1].name);
}
