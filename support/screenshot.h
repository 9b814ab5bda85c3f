#pragma once

#include <string>

#include "support/picture.h"

// What the X server named by DISPLAY shows of a window, read through Xlib:
// its contents, bottom row first; an empty picture if the window is gone or
// not viewable.
Picture screenshot(unsigned long window);
Picture screenshot(const std::string& window);

struct Geometry {
    int x = -1;  // from the root window's top-left corner
    int y = -1;
    int width = -1;
    int height = -1;
};
// Where the window is on the screen and its size; -1 everywhere if it is gone.
Geometry geometry(unsigned long window);
Geometry geometry(const std::string& window);
