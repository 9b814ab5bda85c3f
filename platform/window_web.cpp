#include <emscripten/html5.h>

#include <cmath>

#include "platform/utf8.h"
#include "platform/window.h"
#include "texts.h"

// The page is there whenever the program runs in it.
bool windowSystemReachable(int /*argc*/, char** /*argv*/)
{
    return true;
}

// The canvas fills what the page leaves it, so the window is the canvas's
// size in device pixels.
void wantedWindowSize(int* width, int* height)
{
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    *width = static_cast<int>(std::lround(cssWidth * ratio));
    *height = static_cast<int>(std::lround(cssHeight * ratio));
}

// A page's window title is its document's, and a page speaks UTF-8; the
// toolkit's glutCreateWindow here sets none.
void setWindowIdentity(const char* /*programName*/)
{
    emscripten_set_window_title(windowTitleUtf8);
}

void setWindowTitle(const char* latin1)
{
    emscripten_set_window_title(utf8FromLatin1(latin1).c_str());
}

// A browser repeats a held key as keydown events alone already.
void reportHeldKeysAsPresses() {}
