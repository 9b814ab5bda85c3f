#pragma once

#include <array>
#include <cstddef>
#include <string>

// windowTitle, the window's title as ISO 8859-1 bytes, from app/texts.cmake.
#include "texts.h"

constexpr std::size_t utf8Length(const char* latin1)
{
    std::size_t length = 0;
    for (; *latin1 != '\0'; ++latin1) {
        length += static_cast<unsigned char>(*latin1) < 0x80 ? 1 : 2;
    }
    return length;
}

// The same title in UTF-8, for the window managers that read _NET_WM_NAME
// first. Derived from the bytes above so the two cannot drift apart.
inline constexpr auto windowTitleUtf8 = [] {
    std::array<char, utf8Length(windowTitle) + 1> utf8{};
    std::size_t out = 0;
    for (const char* in = windowTitle; *in != '\0'; ++in) {
        const auto byte = static_cast<unsigned char>(*in);
        if (byte < 0x80) {
            utf8[out++] = static_cast<char>(byte);
        } else {
            utf8[out++] = static_cast<char>(0xC0 | (byte >> 6));
            utf8[out++] = static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}();

// Any other Latin-1 text in UTF-8, as a window's title changes.
inline std::string utf8FromLatin1(const char* latin1)
{
    std::string utf8;
    for (; *latin1 != '\0'; ++latin1) {
        const auto byte = static_cast<unsigned char>(*latin1);
        if (byte < 0x80) {
            utf8 += static_cast<char>(byte);
        } else {
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

// The class half of the window's X11 WM_CLASS, which desktop entries name in
// StartupWMClass; the instance half is the program's file name.
inline constexpr char windowClass[] = "Stencil-demo";
