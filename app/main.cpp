#include <GL/freeglut_std.h>

#include "app/command_line.h"
#include "app/console.h"
#include "explore/explore.h"
#include "platform/window.h"

int main(int argc, char** argv)
{
    const int status = answerCommandLine(argc, argv);
    if (status >= 0) {
        return status;
    }
    if (!windowSystemReachable(argc, argv)) {
        return 1;
    }
    const bool explore = explorerAsked(argc, argv);
    openWindow(&argc, argv);
    if (explore) {
        // The explorer prints each step's lines and the calls it changes where
        // a learner started it, in the console it was started from on Windows too.
        useParentConsole();
        startExplorer();
    }
    glutMainLoop();
}
