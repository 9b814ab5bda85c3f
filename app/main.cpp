#include <GL/freeglut.h>

#include "app/command_line.h"
#include "app/window.h"

int main(int argc, char** argv)
{
    if (answerInformationOption(argc, argv)) {
        return 0;
    }
    openWindow(&argc, argv);
    glutMainLoop();
}
