#include <emscripten/html5.h>

#include "platform/title.h"
#include "platform/window.h"

// A page's window title is its document's, and a page speaks UTF-8.
void setWindowTitle(const char* latin1)
{
    emscripten_set_window_title(utf8FromLatin1(latin1).c_str());
}

// A browser repeats a held key as keydown events alone already.
void reportHeldKeysAsPresses() {}
