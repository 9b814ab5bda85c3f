#include <GL/freeglut.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <utility>

#include "explore/explore.h"
#include "platform/keyboard.h"
#include "platform/title.h"
#include "platform/window.h"
#include "scene/scene.h"

ExplorerState explorer;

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

void mouse(int button, int state, int x, int y)
{
    if (button != GLUT_LEFT_BUTTON) {
        return;
    }
    if (state == GLUT_DOWN) {
        pointerPressed(x, y);
    } else {
        pointerReleased();
    }
}

}  // namespace

std::string explorerTitle()
{
    std::string on;
    const auto add = [&on](const char* what) {
        on += on.empty() ? " [" : ", ";
        on += what;
    };
    switch (explorer.view) {
    case View::stencil:
        add("stencil buffer");
        break;
    case View::depth:
        add("depth buffer");
        break;
    case View::cubePass:
        add("cube pass");
        break;
    case View::squarePass:
        add("square pass");
        break;
    case View::frame:
        break;
    }
    if (explorer.testOff) {
        add("stencil test off");
    }
    if (explorer.maskShown) {
        add("mask shown");
    }
    if (explorer.maskEdited) {
        add("mask edited");
    }
    if (explorer.paused) {
        add("paused");
    }
    if (explorer.lightMarkers) {
        add("lights");
    }
    if (explorer.lightsAsIntended) {
        add("lights as intended");
    }
    return on.empty() ? std::string(windowTitle) : windowTitle + on + "]";
}

void updateTitle()
{
    static std::string shown;
    std::string now = explorerTitle();
    if (now != shown) {
        setWindowTitle(now.c_str());
        shown = std::move(now);
    }
}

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
    case 'r':
        askForTheProgramsMask();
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

bool explorerAsked(int argc, char** argv)
{
    return std::any_of(argv + std::min(argc, 1), argv + argc,
                       [](const char* word) { return std::strcmp(word, "--explore") == 0; });
}

void startExplorer()
{
    glutDisplayFunc(exploreDisplay);
    glutReshapeFunc(exploreReshape);
    glutKeyboardFunc(exploreKeyboard);
    glutKeyboardUpFunc(exploreKeyboardUp);
    glutMouseFunc(mouse);
    glutMotionFunc(pointerMoved);
    glutIdleFunc(exploreDisplay);
    reportHeldKeysAsPresses();
    updateTitle();
}
