/*
 * Each conversion calls Windows twice, first for the length and then to fill a string of that
 * length, which is finally trimmed at its terminator.
 */
#pragma once

#include <windows.h>

#include <string>

// UTF-8, the texts' encoding, to and from Windows' UTF-16 (Windows only).
inline std::wstring utf16FromUtf8(const std::string& utf8)
{
    // The -1 reads up to the first NUL and counts it: "é", two bytes, gives 2, trimmed to 1 below.
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size > 0 ? size : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, out.data(), size);
    out.resize(std::char_traits<wchar_t>::length(out.c_str()));
    return out;
}

inline std::string utf8FromUtf16(const wchar_t* utf16)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, utf16, -1, nullptr, 0, nullptr, nullptr);
    // If sizing fails with 0, the one NUL held here trims to an empty string.
    std::string out(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16, -1, out.data(), size, nullptr, nullptr);
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}
