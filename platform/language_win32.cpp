#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/language.h"
#include "platform/utf16.h"

// LANGUAGE first, as GNU programs on Windows read it; else the languages the
// user put in Windows' settings, in their order ("pt-BR", "en-US").
std::vector<std::string> preferredLanguages()
{
    std::vector<std::string> languages = listedLanguages(std::getenv("LANGUAGE"));
    if (!languages.empty()) {
        return languages;
    }
    ULONG count = 0;
    ULONG size = 0;
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) == 0) {
        return languages;
    }
    std::vector<wchar_t> names(size);
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size) == 0) {
        return languages;
    }
    for (const wchar_t* name = names.data(); *name != L'\0';
         name += std::char_traits<wchar_t>::length(name) + 1) {
        languages.push_back(utf8FromUtf16(name));
    }
    return languages;
}
