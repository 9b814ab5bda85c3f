/*
 * Peels names one at a time off the front of a colon-separated list; a leading colon is merely
 * erased, so ":pt::en" gives pt, en.
 */
#include "platform/language.h"

std::vector<std::string> listedLanguages(const char* list)
{
    std::vector<std::string> languages;
    if (list == nullptr) {
        return languages;
    }
    std::string rest = list;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        if (colon != 0) {
            languages.push_back(rest.substr(0, colon));
        }
        rest.erase(0, colon == std::string::npos ? colon : colon + 1);
    }
    return languages;
}
