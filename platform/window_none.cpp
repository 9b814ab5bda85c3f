#include <GL/freeglut_std.h>

#include "platform/window.h"

// The toolkit reaches the window system by itself here.
bool windowSystemReachable(int /*argc*/, char** /*argv*/)
{
    return true;
}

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
