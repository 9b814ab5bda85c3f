#include <windows.h>

#include <GL/gl.h>

#include <array>
#include <string>

#include "platform/title.h"
#include "platform/window.h"

void setWindowIdentity(const char* /*programName*/)
{
    // freeglut registers its window class and creates the window through
    // the ANSI calls (RegisterClassA, CreateWindowExA), so the Latin-1 title
    // is read in the system's code page: right on a Western one, garbled on
    // any other. The window keeps its text in UTF-16; handing it the UTF-8
    // form converted here shows the same letters under every code page.
    HWND window = WindowFromDC(wglGetCurrentDC());
    if (window == nullptr) {
        return;
    }
    // Every Latin-1 letter is one UTF-16 unit: as many units as bytes.
    std::array<wchar_t, sizeof(windowTitle)> title{};
    MultiByteToWideChar(CP_UTF8, 0, windowTitleUtf8.data(), -1, title.data(),
                        static_cast<int>(title.size()));
    // SetWindowTextW would send WM_SETTEXT through freeglut's ANSI window
    // procedure, which converts the text back to the code page on the way;
    // the wide default procedure stores it as it is.
    DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.data()));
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
    DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()));
}

// Windows repeats a held key as WM_KEYDOWN alone already.
void reportHeldKeysAsPresses() {}
