#include <GL/freeglut.h>

#include "app/command_line.h"
#include "explore/explore.h"
#include "platform/window.h"

int main(int argc, char** argv)
{
    if (answerInformationOption(argc, argv)) {
        return 0;
    }
    const bool explore = explorerAsked(argc, argv);
    openWindow(&argc, argv);
    if (explore) {
        startExplorer();
    }
    glutMainLoop();
}
