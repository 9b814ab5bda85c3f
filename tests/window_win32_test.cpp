#include <windows.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "explore/explore.h"
#include "platform/window.h"
#include "texts.h"

namespace {

std::wstring shownTitle()
{
    // The text the window keeps, read past freeglut's ANSI window procedure
    // (GetWindowTextW would pass it through the code page on the way back):
    // whatever the code page, the title's own letters.
    HWND window = WindowFromDC(wglGetCurrentDC());
    std::array<wchar_t, 128> text{};
    const auto length = static_cast<int>(
        DefWindowProcW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    return {text.data(), static_cast<std::size_t>(length < 0 ? 0 : length)};
}

TEST(Title, ExplorerStateShowsInUtf16)
{
    exploreKeyboard('l', 0, 0);
    exploreKeyboardUp('l', 0, 0);
    const std::wstring shown = shownTitle();
    explorer = ExplorerState{};
    setWindowTitle(windowTitle);
    EXPECT_EQ(shown, L"T\u00F3picos em Computa\u00E7\u00E3o Gr\u00E1fica - Teste com STENCIL "
                     L"Buffer. [lights]");
}

TEST(Title, WindowShowsTheTitleInUtf16)
{
    // The text the window keeps, read past freeglut's ANSI window procedure
    // (GetWindowTextW would pass it through the code page on the way back):
    // whatever the code page, the title's own letters.
    HWND window = WindowFromDC(wglGetCurrentDC());
    ASSERT_NE(window, nullptr);
    std::array<wchar_t, 128> text{};
    const auto length = static_cast<int>(
        DefWindowProcW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    EXPECT_EQ(std::wstring(text.data(), static_cast<std::size_t>(length)),
              L"T\u00F3picos em Computa\u00E7\u00E3o Gr\u00E1fica - Teste com STENCIL Buffer.");
}

TEST(StartUp, WindowAtTheScreensTopLeftCorner)
{
    // On Windows the position asked for is the frame's; the client area
    // that GLUT reports sits inside it.
    RECT frame{};
    ASSERT_TRUE(GetWindowRect(WindowFromDC(wglGetCurrentDC()), &frame));
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.top, 0);
}

}  // namespace
