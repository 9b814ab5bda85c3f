#pragma once

#include <string>
#include <vector>

// A window property as the X server holds it: its type's name and its raw
// bytes.
struct WindowProperty {
    std::string type;
    std::string bytes;
};

// The named property of a window, read on a connection of its own to the
// display named by DISPLAY.
WindowProperty windowProperty(unsigned long window, const char* name);

// The named property of the current GLX drawable (the GLUT window).
WindowProperty currentWindowProperty(const char* name);

// The viewable top-level windows of the process with this id, by the
// process id each names in _NET_WM_PID: a window of another program on the
// same server is never taken for it. Empty while it has none.
std::vector<unsigned long> viewableWindowsOf(long pid);

// The root window of the display named by DISPLAY; 0 without one.
unsigned long rootWindow();
