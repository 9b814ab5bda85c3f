#pragma once

// Everything the program does before GLUT's main loop, the same on every
// platform and in a page: toolkit start-up (which takes its own options out
// of argc/argv), the window with its buffers at wantedWindowSize(), its
// identity, the render state and the handlers.
void openWindow(int* argc, char** argv);

// The rest is the seam that each platform's file implements
// (window_x11.cpp, window_win32.cpp, window_web.cpp, window_none.cpp).

// Whether the window system is there to open the window on, asked before the
// toolkit starts, which would end the program with a line of its own: on X11
// the display that -display in argv names, or DISPLAY. When it is not, says
// so on standard error, with how to run the program without one.
bool windowSystemReachable(int argc, char** argv);

// The size the platform wants the window at: 500 x 500 on a desktop, where
// it opens so whatever -geometry the toolkit was given; in a page, the
// canvas's as the page lays it out, in device pixels, which the page's entry
// also follows as it changes.
void wantedWindowSize(int* width, int* height);
constexpr int desktopWindowSize = 500;

// Gives the current window what the toolkit leaves out, through the window
// system itself: the title with its accented letters (on X11 in UTF-8, as
// _NET_WM_NAME; on Windows in UTF-16, which the toolkit's ANSI calls would
// misread; in a page as the document's title, in UTF-8), and on X11 the
// WM_CLASS that docks and taskbars group and name it by (instance from
// `programName`, class windowClass).
void setWindowIdentity(const char* programName);

// Gives the current window the title `latin1` (ISO 8859-1) in every form the
// window system reads: WM_NAME and _NET_WM_NAME on X11, the UTF-16 text on
// Windows, the document's title in a page.
void setWindowTitle(const char* latin1);

// Makes a held key arrive as presses without releases between them, as a
// browser and Windows deliver it, so that a key-up means the key is up.
void reportHeldKeysAsPresses();
