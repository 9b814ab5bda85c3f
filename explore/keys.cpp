#include <algorithm>
#include <cctype>

#include "explore/explore.h"
#include "explore/predict.h"
#include "platform/keyboard.h"
#include "scene/scene.h"

namespace {

// Keys down now: a held key repeats its press, and a switch must flip once
// per press, not once per repeat.
bool down[256] = {};

unsigned char lower(unsigned char key)
{
    return static_cast<unsigned char>(std::tolower(key));
}

// A colour view, or a buffer view: pressed again, a buffer view gives back
// the colour view chosen last.
void show(View view)
{
    if (view == View::stencil || view == View::depth) {
        explorer.view = explorer.view == view ? explorer.passView : view;
        return;
    }
    explorer.view = view;
    explorer.passView = view;
}

// The rows' keys: a view, a pass's comparison, a number, the mask pass's
// operation, a switch. False for a key no row has.
bool pressRow(unsigned char key, bool repeat)
{
    const auto keyed = [key](const auto& row) { return row.key == key; };
    if (const ViewRow* view = findRow(viewRows(), keyed)) {
        if (!repeat) {
            show(view->view);
        }
        return true;
    }
    if (const PassRow* pass = findRow(passRows(), keyed)) {
        if (!repeat) {
            nextTest(pass->pass);
        }
        return true;
    }
    if (const NumberRow* number = findRow(numberRows(), keyed)) {
        if (!repeat) {
            nextNumber(*number);
        }
        return true;
    }
    if (key == maskOpRow().key) {
        if (!repeat) {
            nextMaskOp();
        }
        return true;
    }
    const SwitchRow* row = findRow(switchRows(), keyed);
    if (row == nullptr) {
        return false;
    }
    if (!repeat && row->flip != nullptr) {
        row->flip();
    } else if (!repeat) {
        explorer.*row->on = !(explorer.*row->on);
    }
    // While stepping, the pause a learner chooses is the one the end of the
    // steps gives back.
    if (!repeat && row->on == &ExplorerState::paused && explorer.step != 0) {
        explorer.pausedBeforeSteps = explorer.paused;
    }
    return true;
}

}  // namespace

void exploreKeyboard(unsigned char key, int x, int y)
{
    const unsigned char k = lower(key);
    const bool repeat = down[k];
    down[k] = true;
    if (predictKey(k, repeat)) {
        stateChanged();
        return;
    }
    switch (k) {
    case '.':
        nextStep(repeat);
        break;
    case ',':
        previousStep();
        break;
    case 'n':
        if (explorer.paused) {
            advanceSpin();
        }
        break;
    case 'r':
        restoreTheProgramsStencil();
        break;
    default:
        if (!pressRow(k, repeat)) {
            keyboard(key, x, y);
            return;
        }
        // The whole frame's view also ends stepping.
        if (k == viewRow(View::frame).key) {
            endSteps();
        }
    }
    stateChanged();
}

void exploreKeyboardUp(unsigned char key, int /*x*/, int /*y*/)
{
    down[lower(key)] = false;
}

void exploreSpecialKeys(int key, int x, int y)
{
    if (!predictSpecialKey(key)) {
        specialKeys(key, x, y);
    }
    stateChanged();
}
