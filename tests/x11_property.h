#pragma once

#include <string>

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
