#include <GL/freeglut.h>

#include "app/command_line.h"
#include "platform/window.h"
#include "explore/explore.h"

int main(int argc, char** argv)
{
    const int status = answerCommandLine(argc, argv);
    if (status >= 0) {
        return status;
    }
    const bool explore = explorerAsked(argc, argv);
    openWindow(&argc, argv);
    if (explore) {
        startExplorer();
    }
    glutMainLoop();
}
