#pragma once

// Everything the program does before GLUT's main loop: toolkit start-up
// (which takes its own options out of argc/argv), the window with its
// buffers, the render state and the handlers.
void openWindow(int* argc, char** argv);

// Sets _NET_WM_NAME to the UTF-8 title on the current GLX drawable; does
// nothing where the context is not GLX on an X display.
void setUtf8WindowName();
