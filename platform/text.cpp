/*
 * Chooses one language's catalogue and looks texts up in it by hash, giving back the English
 * passed in when there is no translation. The choice is made at first use from
 * preferredLanguages() and kept in one static, which the lookups read and chooseLanguage()
 * replaces, then calling the registered functions. Filling placeholders and escaping words for
 * display do not depend on the language.
 */
#include "platform/text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/catalogue.h"
#include "platform/language.h"

namespace {

// "pt-BR", "pt_br.UTF-8", "pt_BR@euro" as the catalogues are named: "pt_BR".
std::string catalogueName(const std::string& language)
{
    std::string name = language.substr(0, language.find_first_of(".@"));
    bool region = false;
    for (char& c : name) {
        if (c == '-') {
            c = '_';
        }
        // Once a separator is met, the rest is upper case: "PT-br" becomes "pt_BR", and
        // "zh-Hans-CN" becomes "zh_HANS_CN".
        region = region || c == '_';
        c = static_cast<char>(region ? std::toupper(static_cast<unsigned char>(c))
                                     : std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

// English, the texts' own language: its name, or the C locale's.
bool english(const std::string& name)
{
    return name == "c" || name == "posix" || name == "en" || name.rfind("en_", 0) == 0;
}

// The match is exact: "pt" does not find "pt_BR", and firstKnown() goes on to the next language.
const Catalogue* catalogueFor(const std::string& name)
{
    for (std::size_t i = 0; i < catalogueCount; ++i) {
        if (name == catalogues[i].language) {
            return &catalogues[i];
        }
    }
    return nullptr;
}

struct Chosen {
    const Catalogue* catalogue = nullptr;  // nullptr: English
};

// The first of `languages` that is English or has a catalogue, as
// chooseLanguage() takes them; English when none is.
bool firstKnown(const std::vector<std::string>& languages, const Catalogue** catalogue)
{
    for (const std::string& language : languages) {
        const std::string name = catalogueName(language);
        *catalogue = english(name) ? nullptr : catalogueFor(name);
        // A null catalogue alone would not tell English from an unknown language, so the name is
        // tested again.
        if (english(name) || *catalogue != nullptr) {
            return true;
        }
    }
    *catalogue = nullptr;
    return false;
}

// The result of firstKnown() can be ignored here: when no language is known it leaves nullptr,
// which is English.
Chosen& chosen()
{
    static Chosen language = [] {
        Chosen first;
        firstKnown(preferredLanguages(), &first.catalogue);
        return first;
    }();
    return language;
}

const CatalogueText* lookUp(const char* context, const char* english)
{
    const Catalogue* catalogue = chosen().catalogue;
    if (catalogue == nullptr) {
        return nullptr;
    }
    const std::uint32_t key = catalogueKey(context, english);
    const CatalogueText* end = catalogue->texts + catalogue->count;
    const CatalogueText* found = std::find_if(
        catalogue->texts, end, [key](const CatalogueText& text) { return text.key == key; });
    return found == end ? nullptr : found;
}

// Built at its first use, so a static initialiser in another file can register whatever the order
// of initialisation.
std::vector<void (*)()>& retellers()
{
    static std::vector<void (*)()> them;
    return them;
}

}  // namespace

std::uint32_t catalogueKey(const char* context, const char* english)
{
    std::uint32_t hash = 2166136261U;
    // Xor first, then multiply, as FNV-1a has it; the unsigned product wraps at 32 bits by design.
    const auto add = [&hash](unsigned char byte) { hash = (hash ^ byte) * 16777619U; };
    for (const char* at = context; *at != '\0'; ++at) {
        add(static_cast<unsigned char>(*at));
    }
    // Keeps the two strings apart: without it, "ab" with "c" would hash like "a" with "bc".
    add(4);
    for (const char* at = english; *at != '\0'; ++at) {
        add(static_cast<unsigned char>(*at));
    }
    return hash;
}

// The fallback is the caller's own pointer, valid only as long as that string is.
const char* tr(const char* context, const char* english)
{
    const CatalogueText* text = lookUp(context, english);
    return text == nullptr ? english : text->forms[0];
}

const char* trn(const char* context, const char* english, const char* englishPlural,
                unsigned long n)
{
    const CatalogueText* text = lookUp(context, english);
    if (text == nullptr || !text->counted) {
        return n == 1 ? english : englishPlural;
    }
    const std::size_t form = chosen().catalogue->plural(n);
    // A form out of range or absent from the table falls back to the first.
    return form < catalogueForms && text->forms[form] != nullptr ? text->forms[form]
                                                                 : text->forms[0];
}

bool chooseLanguage(const std::string& languages)
{
    Chosen& now = chosen();
    const Catalogue* catalogue = nullptr;
    const bool known = firstKnown(listedLanguages(languages.c_str()), &catalogue);
    if (catalogue != now.catalogue) {
        // Set before the calls, so that the functions already get texts in the new language.
        now.catalogue = catalogue;
        for (void (*retell)() : retellers()) {
            retell();
        }
    }
    return known;
}

void whenLanguageChanges(void (*retell)())
{
    retellers().push_back(retell);
}

std::string textLanguage()
{
    const Catalogue* catalogue = chosen().catalogue;
    if (catalogue == nullptr) {
        return "en";
    }
    std::string name = catalogue->language;
    std::replace(name.begin(), name.end(), '_', '-');
    return name;
}

std::string fill(const std::string& sentence, const Filling& values)
{
    std::string out = sentence;
    for (const auto& [name, value] : values) {
        const std::string placeholder = std::string("{") + name + "}";
        // Goes on after the inserted value; a value containing its own placeholder would otherwise
        // be replaced forever.
        for (std::size_t at = out.find(placeholder); at != std::string::npos;
             at = out.find(placeholder, at + value.size())) {
            out.replace(at, placeholder.size(), value);
        }
    }
    return out;
}

std::string printable(const std::string& word)
{
    constexpr std::size_t longest = 64;
    std::string text;
    for (const char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        std::string piece(1, c);
        if (byte == '\\') {
            piece = "\\\\";
        } else if (byte == '\n') {
            piece = "\\n";
        } else if (byte == '\t') {
            piece = "\\t";
        } else if (byte == '\r') {
            piece = "\\r";
        } else if (byte < 0x20 || byte >= 0x7f) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            piece = escape;
        }
        // Checked by whole pieces, so no escape is cut in two: after 63 plain characters a
        // newline's two no longer fit. The dots come on top of the 64.
        if (text.size() + piece.size() > longest) {
            return text + "...";
        }
        text += piece;
    }
    return text;
}
