#pragma once

#include <string>

// ISO 8859-1 text in UTF-8, for the window systems that read a title so
// (X11's _NET_WM_NAME, a page's document title) as the explorer changes it.
// Each Latin-1 byte is the code point of the same number.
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
