#include <GL/freeglut_std.h>

#include "platform/window.h"

void wantedWindowSize(int* width, int* height)
{
    *width = desktopWindowSize;
    *height = desktopWindowSize;
}

// The toolkit's own title is all there is on this window system.
void setWindowIdentity(const char* /*programName*/) {}

void setWindowTitle(const char* latin1)
{
    glutSetWindowTitle(latin1);
}

void reportHeldKeysAsPresses() {}
