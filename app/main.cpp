#include <GL/freeglut.h>

#include "app/window.h"
#include "explore/explore.h"

int main(int argc, char** argv)
{
    const bool explore = explorerAsked(argc, argv);
    openWindow(&argc, argv);
    if (explore) {
        startExplorer();
    }
    glutMainLoop();
}
