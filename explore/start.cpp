/*
 * Looks for --explore among the arguments, holds the state that drawing and stepping share, and
 * routes GLUT's events to the explorer.
 */
#include <GL/freeglut_std.h>

#include <algorithm>
#include <cstring>

#include "explore/explore.h"
#include "platform/window.h"

ExplorerState explorer;

namespace {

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

bool explorerAsked(int argc, char** argv)
{
    // Skips the program's name; with argc 0 the min keeps the range empty.
    return std::any_of(argv + std::min(argc, 1), argv + argc,
                       [](const char* word) { return std::strcmp(word, "--explore") == 0; });
}

// Needs a current GLUT window, as most of these callbacks belong to one.
void startExplorer()
{
    glutDisplayFunc(exploreDisplay);
    glutReshapeFunc(exploreReshape);
    glutKeyboardFunc(exploreKeyboard);
    glutKeyboardUpFunc(exploreKeyboardUp);
    glutSpecialFunc(exploreSpecialKeys);
    glutMouseFunc(mouse);
    glutMotionFunc(pointerMoved);
    // Drawing when idle too keeps frames coming without any input.
    glutIdleFunc(exploreDisplay);
    reportHeldKeysAsPresses();
    stateChanged();
}
