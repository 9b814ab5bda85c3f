#include <iterator>
#include <string>

#include "explore/explore.h"
#include "frame_steps.h"
#include "platform/text.h"

namespace {

// The frame's steps in renderFrame's order, each once: the title, the
// caption, the address, the listing and the page's code panel take their
// number, name and sentence from here. Each row's id is the mark on its line
// of renderFrame (`// step: id`), and the build cuts the lines of the
// function it names, by file and name (cmake/frame_steps.py reads each row's
// first two fields: keep them plain strings).
constexpr FrameStep frameStepRows[] = {
    {"clear",
     {"scene/frame.cpp", "clearFrame"},
     "the clear",
     PassRun::none,
     "Step {n} of {count}, the clear, clears the colour and depth and keeps the mask."},
    {"lights",
     {"scene/lighting.cpp", "setupLighting"},
     "the lights",
     PassRun::none,
     "Step {n} of {count}, the lights, places them through the modelview the last frame "
     "left; nothing is drawn yet."},
    {"camera",
     {"scene/frame.cpp", "setupProjection"},
     "the camera",
     PassRun::none,
     "Step {n} of {count}, the camera, is set on the projection matrix; nothing is drawn yet."},
    {"cubes",
     {"scene/cubes.cpp", "drawCubes"},
     "the cube pass",
     PassRun::cubes,
     "Step {n} of {count} is the cube pass."},
    {"square",
     {"scene/square.cpp", "drawSquare"},
     "the square pass",
     PassRun::square,
     "Step {n} of {count}, the square pass, ends the frame."},
};

// The build made frameStepCount from these rows and the marks; a row it could
// not read would be a step without lines.
static_assert(std::size(frameStepRows) == frameStepCount,
              R"(each row of frameStepRows starts {"id", {"scene/file.cpp", "function"}, ...)");

}  // namespace

const std::vector<FrameStep>& frameSteps()
{
    static const std::vector<FrameStep> steps(std::begin(frameStepRows), std::end(frameStepRows));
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

int stepRunning(Pass pass)
{
    const PassRun runs = pass == Pass::cubes ? PassRun::cubes : PassRun::square;
    for (int step = 1; step <= frameStepCount; ++step) {
        if (frameStepRows[step - 1].runs == runs) {
            return step;
        }
    }
    return 0;
}

std::string stepHeading(int step)
{
    if (step < 1 || step > frameStepCount) {
        return tr("listing", "The whole frame");
    }
    return fill(tr("listing", "Step {n} of {count}: {name}"),
                {{"n", std::to_string(step)},
                 {"count", std::to_string(frameStepCount)},
                 {"name", stepName(step)}});
}

std::string stepPlace(int step)
{
    if (step < 1 || step > frameStepCount) {
        return fill(tr("code panel",
                       "{function} in {file}; Next step goes through it one step at a "
                       "time."),
                    {{"function", sourceFunctions[0].name}, {"file", sourceFunctions[0].file}});
    }
    const SceneFunction& shows = frameStepRows[step - 1].shows;
    return fill(tr("code panel", "{function} in {file}"),
                {{"function", shows.name}, {"file", shows.file}});
}

std::string excerptCaption(int function)
{
    const SourceFunction& f = sourceFunctions[function];
    return fill(tr("code panel", "{file}, lines {first}–{last}: {function}"),
                {{"file", f.file},
                 {"first", std::to_string(f.firstLine)},
                 {"last", std::to_string(f.lastLine)},
                 {"function", f.name}});
}
