#include <windows.h>

#include <GL/gl.h>

#include <string>

#include "platform/window.h"
#include "texts.h"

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

void setWindowIdentity(const char* /*programName*/)
{
    // freeglut registers its window class and creates the window through
    // the ANSI calls (RegisterClassA, CreateWindowExA), so the Latin-1 title
    // is read in the system's code page: right on a Western one, garbled on
    // any other. The window keeps its text in UTF-16; given that here, it
    // shows the same letters under every code page.
    setWindowTitle(windowTitle);
}

void setWindowTitle(const char* latin1)
{
    HWND window = WindowFromDC(wglGetCurrentDC());
    if (window == nullptr) {
        return;
    }
    // Latin-1 is the first 256 code points of UTF-16: one unit per byte.
    std::wstring title;
    for (; *latin1 != '\0'; ++latin1) {
        title += static_cast<wchar_t>(static_cast<unsigned char>(*latin1));
    }
    // SetWindowTextW would send WM_SETTEXT through freeglut's ANSI window
    // procedure, which converts the text back to the code page on the way;
    // the wide default procedure stores it as it is.
    DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()));
}

// Windows repeats a held key as WM_KEYDOWN alone already.
void reportHeldKeysAsPresses() {}
