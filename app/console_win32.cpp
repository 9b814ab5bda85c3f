#include "app/console.h"

#include <windows.h>

#include <cstdio>

namespace {

bool valid(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

}  // namespace

void useParentConsole()
{
    // The texts are UTF-8 in every language; a console shows them so only
    // in that code page (the Portuguese help's "Opções").
    SetConsoleOutputCP(CP_UTF8);
    // A windowed program started from a Command Prompt or PowerShell gets no
    // standard handles unless they were redirected.
    const bool out = valid(STD_OUTPUT_HANDLE);
    const bool err = valid(STD_ERROR_HANDLE);
    if ((out && err) || AttachConsole(ATTACH_PARENT_PROCESS) == 0) {
        return;
    }
    if (!out) {
        std::FILE* reopened = std::freopen("CONOUT$", "w", stdout);
        static_cast<void>(reopened);
    }
    if (!err) {
        std::FILE* reopened = std::freopen("CONOUT$", "w", stderr);
        static_cast<void>(reopened);
    }
}
