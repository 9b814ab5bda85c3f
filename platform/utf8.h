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

// UTF-8 text as ISO 8859-1, for a title that the window systems take so (a
// translation's words in the explorer's title: "buffer de estêncil"). A
// letter beyond Latin-1 becomes "?"; Brazilian Portuguese has none.
inline std::string latin1FromUtf8(const std::string& utf8)
{
    std::string latin1;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            latin1 += static_cast<char>(byte);
        } else if ((byte == 0xC2 || byte == 0xC3) && i + 1 < utf8.size()) {
            latin1 += static_cast<char>(((byte & 0x03) << 6) |
                                        (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        } else if ((byte & 0xC0) != 0x80) {
            latin1 += '?';
        }
    }
    return latin1;
}
