#pragma once

#include <string>
#include <vector>

// The languages the user asked for, the first most wanted, as the platform
// names them ("pt_BR.UTF-8", "pt-BR", "en"); each platform's file implements
// it. Natively, GNU's order: LANGUAGE's list when it is set (even when the
// locale is C), else the first of LC_ALL, LC_MESSAGES and LANG that is set
// (language_posix.cpp); on Windows LANGUAGE, else the user's preferred UI
// languages (language_win32.cpp); in a page, its lang= word, else the
// browser's languages (language_web.cpp, from page/language_page.js).
std::vector<std::string> preferredLanguages();

// A list of languages as LANGUAGE writes it, "pt_BR:pt:en" (none for
// nullptr or ""; empty entries left out).
std::vector<std::string> listedLanguages(const char* list);
