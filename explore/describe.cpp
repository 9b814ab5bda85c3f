#include <string>
#include <utility>
#include <vector>

#include "explore/explore.h"
#include "explore/predict.h"
#include "platform/text.h"
#include "platform/utf8.h"
#include "platform/window.h"
#include "texts.h"

// The title and the caption of a state, from the model's rows: the title
// names what changes what the window shows (explore/shows.cpp), the caption
// says in whole sentences what the view shows, what each pass it shows drew,
// the step, and each switch that changes the picture.

namespace {

// Stepping holds the spin: there a pause is the ordinary, and a spin let go
// is the change.
bool ordinary(const ExplorerState& state, const SwitchRow& row)
{
    return row.on == &ExplorerState::paused && state.step != 0;
}

bool switchChanges(const ExplorerState& state, const SwitchRow& row)
{
    if (state.*row.on == ordinary(state, row)) {
        return false;
    }
    ExplorerState without = state;
    without.*row.on = ordinary(state, row);
    return !(windowShows(without) == windowShows(state));
}

bool viewChanges(const ExplorerState& state)
{
    ExplorerState without = state;
    without.view = View::frame;
    return !(windowShows(without) == windowShows(state));
}

bool testChanges(const ExplorerState& state, const PassRow& pass)
{
    ExplorerState without = state;
    without.*pass.test = pass.programs;
    return !(windowShows(without) == windowShows(state));
}

// A setting changes what the window shows (the stencil view's values
// included).
bool settingChanges(const ExplorerState& state, const ExplorerState& without)
{
    return !(windowShows(without) == windowShows(state));
}

// A setting that is not the program's, where it changes what shows.
template <class Value>
bool settingChanges(const ExplorerState& state, Value ExplorerState::*setting, Value programs)
{
    if (state.*setting == programs) {
        return false;
    }
    ExplorerState without = state;
    without.*setting = programs;
    return settingChanges(state, without);
}

bool numberChanges(const ExplorerState& state, const NumberRow& row)
{
    return settingChanges(state, row.value, row.programs);
}

bool opChanges(const ExplorerState& state)
{
    return settingChanges(state, maskOpRow().op, maskOpRow().programs);
}

// A step changes the picture, or holds a spin that shows.
bool stepChanges(const ExplorerState& state)
{
    if (state.step == 0) {
        return false;
    }
    ExplorerState without = state;
    without.step = 0;
    without.paused = state.pausedBeforeSteps;
    return !(windowShows(without) == windowShows(state));
}

const char* switchTitle(const ExplorerState& state, const SwitchRow& row)
{
    return ordinary(state, row) ? tr("title", "spin on") : tr("title", row.title);
}

const char* switchSays(const ExplorerState& state, const SwitchRow& row)
{
    return ordinary(state, row) ? tr("caption", "The spin goes on.") : tr("caption", row.says);
}

std::string stepSays(const ExplorerState& state)
{
    const FrameStep& step = frameSteps()[static_cast<std::size_t>(state.step) - 1];
    const Filling numbers = {{"n", std::to_string(state.step)},
                             {"count", std::to_string(frameSteps().size())}};
    // The clear every frame is made with the frame's own clear.
    if (state.erase && std::string(step.id) == "clear") {
        return fill(tr("caption", "Step {n} of {count}, the clear, clears the colour, the depth "
                                  "and, with every frame, the stencil buffer."),
                    numbers);
    }
    return fill(tr("caption", step.says), numbers);
}

}  // namespace

std::string valuesKept(const ExplorerState& state, Pass pass)
{
    std::string list;
    for (const int value : stencilValuesPresent(state)) {
        if (passKeeps(state, pass, value)) {
            list += (list.empty() ? "" : tr("caption", ", ")) + std::to_string(value);
        }
    }
    return list;
}

namespace {

// The stencil view's legend for the values present beyond 0 and 1, each
// with its colour: "The other values: 2 grey, 3 blue." ("" for none).
std::string legend(const ExplorerState& state)
{
    const std::vector<int> present = stencilValuesPresent(state);
    std::string list;
    for (const int value : present) {
        if (value > 1) {
            const std::string one =
                fill(tr("caption", "{value} {colour}"),
                     {{"value", std::to_string(value)},
                      {"colour", tr("colour", stencilColour(present, value).name)}});
            list += (list.empty() ? "" : tr("caption", ", ")) + one;
        }
    }
    return list.empty() ? list
                        : fill(tr("caption", "The other values: {legend}."), {{"legend", list}});
}

}  // namespace

std::vector<Said> titleWords(const ExplorerState& state)
{
    std::vector<Said> words;
    if (viewChanges(state)) {
        words.push_back({viewRow(state.view).id, tr("title", viewRow(state.view).title)});
    }
    for (const PassRow& pass : passRows()) {
        if (testChanges(state, pass)) {
            words.push_back({pass.id, fill(tr("title", pass.title),
                                           {{"comparison", comparisonName(state.*pass.test)}})});
        }
    }
    // Each pass's reference and mask, then the mask pass's operation and
    // its numbers.
    const auto numberWord = [&state, &words](const NumberRow& row) {
        if (numberChanges(state, row)) {
            words.push_back({row.id, fill(tr("title", row.title),
                                          {{"value", std::to_string(state.*row.value)}})});
        }
    };
    const std::vector<NumberRow>& numbers = numberRows();
    for (const NumberRow& row : numbers) {
        if (numberPass(row) != nullptr) {
            numberWord(row);
        }
    }
    const OpRow& op = maskOpRow();
    if (opChanges(state)) {
        words.push_back(
            {op.id, fill(tr("title", op.title), {{"op", stencilOpRow(state.*op.op).name}})});
    }
    for (const NumberRow& row : numbers) {
        if (numberPass(row) == nullptr) {
            numberWord(row);
        }
    }
    for (const SwitchRow& row : switchRows()) {
        if (switchChanges(state, row)) {
            words.push_back({row.id, switchTitle(state, row)});
        }
    }
    if (stepChanges(state)) {
        words.push_back(
            {"step", fill(tr("title", "step {n}"), {{"n", std::to_string(state.step)}})});
    }
    return predictionTitle(state, std::move(words));
}

std::vector<Said> captionSentences(const ExplorerState& state)
{
    std::vector<Said> sentences = {{"view", tr("caption", viewRow(state.view).says)}};
    if (state.view == View::stencil) {
        std::string values = legend(state);
        if (!values.empty()) {
            sentences.push_back({"legend", std::move(values)});
        }
    }
    const auto numberSays = [&state, &sentences](const NumberRow& row) {
        if (state.*row.value != row.programs) {
            sentences.push_back({row.id, fill(tr("caption", row.says),
                                              {{"value", std::to_string(state.*row.value)}})});
        }
    };
    for (const PassRow& pass : passRows()) {
        if (!passShown(state, pass.pass)) {
            continue;
        }
        const char* says = state.testOff
                               ? pass.drawsWithoutTest
                               : pass.draws[static_cast<std::size_t>(passDraws(state, pass.pass))];
        sentences.push_back(
            {pass.id, fill(tr("caption", says), {{"comparison", comparisonName(state.*pass.test)},
                                                 {"values", valuesKept(state, pass.pass)}})});
        // The pass's reference and mask where they are not the program's
        // (with the test off it compares nothing).
        for (const NumberRow& row : numberRows()) {
            if (numberPass(row) == &pass && !state.testOff) {
                numberSays(row);
            }
        }
    }
    // The mask pass's settings that are not the program's, whether or not
    // they show here: the calls that wrote the mask (none is written while
    // the stencil buffer is cleared every frame).
    const OpRow& op = maskOpRow();
    if (state.*op.op != op.programs && !state.erase) {
        sentences.push_back(
            {op.id, fill(tr("caption", op.says), {{"op", stencilOpRow(state.*op.op).name}})});
    }
    for (const NumberRow& row : numberRows()) {
        if (numberPass(row) == nullptr && !state.erase) {
            numberSays(row);
        }
    }
    if (state.step != 0) {
        sentences.push_back({"step", stepSays(state)});
    }
    for (const SwitchRow& row : switchRows()) {
        if (*row.says != '\0' && switchChanges(state, row)) {
            sentences.push_back({row.id, switchSays(state, row)});
        }
    }
    return predictionSentences(state, std::move(sentences));
}

std::string explorerTitle(const ExplorerState& state)
{
    const std::vector<Said> words = titleWords(state);
    if (words.empty()) {
        return windowTitle;
    }
    std::string list;
    for (const Said& word : words) {
        list += (list.empty() ? "" : tr("title", ", ")) + word.text;
    }
    return fill(tr("title", "{title} [{state}]"),
                {{"title", windowTitle}, {"state", latin1FromUtf8(list)}});
}

std::string explorerCaption(const ExplorerState& state)
{
    std::string caption;
    for (const Said& sentence : captionSentences(state)) {
        caption += (caption.empty() ? "" : " ") + sentence.text;
    }
    return caption;
}

namespace {

void (*theListener)() = nullptr;

}  // namespace

void setStateListener(void (*listener)())
{
    theListener = listener;
}

void stateChanged()
{
    static std::string shown;
    std::string now = explorerTitle();
    if (now != shown) {
        setWindowTitle(now.c_str());
        shown = std::move(now);
    }
    if (theListener != nullptr) {
        theListener();
    }
}
