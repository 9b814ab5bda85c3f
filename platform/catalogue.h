#pragma once

#include <cstddef>

// The translations, one table per language, made at build time from po/*.po
// (cmake/catalogue.cmake) and compiled into every build: no gettext at run
// time. platform/text.cpp looks texts up in them.

// The most plural forms a language's table holds.
constexpr std::size_t catalogueForms = 4;

struct CatalogueText {
    const char* context;                // the msgctxt ("" for none)
    const char* english;                // the msgid
    const char* englishPlural;          // the msgid_plural (nullptr for a text without a number)
    const char* forms[catalogueForms];  // msgstr, or msgstr[0], msgstr[1], ...
};

struct Catalogue {
    const char* language;  // as the .po is named: "pt_BR"
    const CatalogueText* texts;
    std::size_t count;
    // The language's plural rule (its Plural-Forms): which form counts n.
    std::size_t (*plural)(unsigned long n);
};

extern const Catalogue catalogues[];
extern const std::size_t catalogueCount;
