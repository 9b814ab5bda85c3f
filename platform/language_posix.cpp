#include <cstdlib>
#include <string>
#include <vector>

#include "platform/language.h"

// The program reads these itself, with no setlocale: a locale that was never
// generated (pt_BR.UTF-8 on a minimal system) still names the language.
std::vector<std::string> preferredLanguages()
{
    std::vector<std::string> languages = listedLanguages(std::getenv("LANGUAGE"));
    if (!languages.empty()) {
        return languages;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            languages.emplace_back(value);
            break;
        }
    }
    return languages;
}
