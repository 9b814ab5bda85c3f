#include <GL/freeglut.h>

#include "app/window.h"

int main(int argc, char** argv)
{
    openWindow(&argc, argv);
    glutMainLoop();
}
