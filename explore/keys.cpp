#include <cctype>

#include "explore/explore.h"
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

void showPass(View view)
{
    explorer.view = view;
    explorer.passView = view;
}

// A buffer view, or, when it is already shown, the colour view chosen last.
void showBuffer(View buffer)
{
    explorer.view = explorer.view == buffer ? explorer.passView : buffer;
}

}  // namespace

void exploreKeyboard(unsigned char key, int x, int y)
{
    const unsigned char k = lower(key);
    const bool repeat = down[k];
    down[k] = true;
    // A switch flips once per press, not once per repeat of a held key.
    const auto toggle = [repeat](bool& on) {
        if (!repeat) {
            on = !on;
        }
    };
    switch (k) {
    case 's':
        if (!repeat) {
            showBuffer(View::stencil);
        }
        break;
    case 'd':
        if (!repeat) {
            showBuffer(View::depth);
        }
        break;
    case '1':
        showPass(View::cubePass);
        break;
    case '2':
        showPass(View::squarePass);
        break;
    case '0':
        showPass(View::frame);
        endSteps();
        break;
    case '.':
        nextStep(repeat);
        break;
    case ',':
        previousStep();
        break;
    case 't':
        toggle(explorer.testOff);
        break;
    case 'm':
        toggle(explorer.maskShown);
        break;
    case 'p':
        toggle(explorer.lightsAsIntended);
        break;
    case ' ':
        toggle(explorer.paused);
        break;
    case 'n':
        if (explorer.paused) {
            advanceSpin();
        }
        break;
    case 'l':
        toggle(explorer.lightMarkers);
        break;
    case 'c':
        if (!repeat) {
            nextCubeTest();
        }
        break;
    case 'v':
        if (!repeat) {
            nextSquareTest();
        }
        break;
    case 'e':
        if (!repeat) {
            switchErase();
        }
        break;
    case 'r':
        restoreTheProgramsStencil();
        break;
    default:
        keyboard(key, x, y);
        return;
    }
    updateTitle();
}

void exploreKeyboardUp(unsigned char key, int /*x*/, int /*y*/)
{
    down[lower(key)] = false;
}
