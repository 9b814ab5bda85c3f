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
    const bool explore = explorerAsked(argc, argv);
    // The plain program leaves a missing display to the toolkit, as it
    // leaves every failure of the window system; the explorer, which a
    // learner starts, says what to do instead.
    if (explore && !windowSystemReachable(argc, argv)) {
        return 1;
    }
    openWindow(&argc, argv);
    if (explore) {
        // The explorer prints each step's lines and the calls it changes where
        // a learner started it, in the console it was started from on Windows too.
        useParentConsole();
        startExplorer();
    }
    glutMainLoop();
}
