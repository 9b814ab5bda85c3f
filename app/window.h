#pragma once

// Everything the program does before GLUT's main loop: toolkit start-up
// (which takes its own options out of argc/argv), the window with its
// buffers, the render state and the handlers.
void openWindow(int* argc, char** argv);

// Gives the current window what the toolkit leaves out, through the window
// system itself: the title with its accented letters (on X11 in UTF-8, as
// _NET_WM_NAME; on Windows in UTF-16, which the toolkit's ANSI calls would
// misread), and on X11 the WM_CLASS that docks and taskbars group and name it
// by (instance from `programName`, class windowClass). Does nothing where
// there is no such window system.
void setWindowIdentity(const char* programName);
