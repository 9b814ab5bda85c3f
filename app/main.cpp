#include <GL/freeglut.h>

#include <algorithm>
#include <cstring>

#include "app/window.h"
#include "explore/explore.h"

int main(int argc, char** argv)
{
    // Left on the command line: GLUT ignores a word it does not know.
    const bool explore = std::any_of(argv + std::min(argc, 1), argv + argc, [](const char* word) {
        return std::strcmp(word, "--explore") == 0;
    });
    openWindow(&argc, argv);
    if (explore) {
        startExplorer();
    }
    glutMainLoop();
}
