#include <GL/freeglut.h>

#include <algorithm>
#include <cctype>
#include <cstring>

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
    case View::cubePass:
        add("cube pass");
        break;
    case View::squarePass:
        add("square pass");
        break;
    case View::frame:
        break;
    }
    if (explorer.paused) {
        add("paused");
    }
    if (explorer.lightMarkers) {
        add("lights");
    }
    return on.empty() ? std::string(windowTitle) : windowTitle + on + "]";
}

void exploreKeyboard(unsigned char key, int x, int y)
{
    const unsigned char k = lower(key);
    const bool repeat = down[k];
    down[k] = true;
    const ExplorerState before = explorer;
    switch (k) {
    case 's':
        if (!repeat) {
            explorer.view = explorer.view == View::stencil ? explorer.passView : View::stencil;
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
    case ' ':
        if (!repeat) {
            explorer.paused = !explorer.paused;
        }
        break;
    case 'n':
        if (explorer.paused) {
            advanceSpin();
        }
        break;
    case 'l':
        if (!repeat) {
            explorer.lightMarkers = !explorer.lightMarkers;
        }
        break;
    default:
        keyboard(key, x, y);
        return;
    }
    if (explorer.view != before.view || explorer.paused != before.paused ||
        explorer.lightMarkers != before.lightMarkers) {
        setWindowTitle(explorerTitle().c_str());
    }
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
    glutKeyboardFunc(exploreKeyboard);
    glutKeyboardUpFunc(exploreKeyboardUp);
    glutIdleFunc(exploreDisplay);
    reportHeldKeysAsPresses();
    setWindowTitle(explorerTitle().c_str());
}
