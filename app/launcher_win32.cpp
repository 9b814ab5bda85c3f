// stencil-demo-explore.exe: a double-click starts the explorer. A shortcut
// cannot point into a folder that may be moved and a .cmd file flashes a
// console window, so this windowed program, which opens none, starts
// stencil-demo.exe --explore from its own folder, with its own arguments
// after that, and ends.

#include <windows.h>

#include <string>

#include "platform/text.h"
#include "platform/utf16.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR arguments, int /*show*/)
{
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
           path.size()) {
        path.resize(path.size() * 2);
    }
    path.resize(length);
    path.erase(path.find_last_of(L'\\') + 1);
    path += L"stencil-demo.exe";

    // The arguments as they were typed, past the launcher's own name, so
    // that their quoting reaches the program unchanged.
    std::wstring commandLine = L"\"" + path + L"\" --explore";
    if (arguments != nullptr && *arguments != L'\0') {
        commandLine += L" ";
        commandLine += arguments;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &startup, &process) == 0) {
        const std::wstring message =
            utf16FromUtf8(fill(tr("launcher", "Could not start {program}."),
                               {{"program", utf8FromUtf16(path.c_str())}}));
        MessageBoxW(nullptr, message.c_str(), L"stencil-demo", MB_OK | MB_ICONERROR);
        return 1;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}
