// The cheapest frame a window like the demo's can show: clear colour and
// depth, swap. Same buffers, size, place and frame loop; Escape ends it.
#include <GL/freeglut.h>

#include <cstdlib>

namespace {

void clearAndSwap()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

void keyboard(unsigned char key, int /*x*/, int /*y*/)
{
    if (key == 27) {
        std::exit(0);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(500, 500);
    glutCreateWindow("clear and swap");
    glClearColor(1.0F, 1.0F, 0.0F, 1.0F);
    glutDisplayFunc(clearAndSwap);
    glutKeyboardFunc(keyboard);
    glutIdleFunc(clearAndSwap);
    glutMainLoop();
}
