#pragma once

#include <cstddef>
#include <cstdint>

// The translations, one table per language, made at build time from po/*.po
// (cmake/catalogue.cmake) and compiled into every build: no gettext at run
// time. platform/text.cpp looks texts up in them.

// The most plural forms a language's table holds.
constexpr std::size_t catalogueForms = 4;

// A message by its key, catalogueKey(msgctxt, msgid): whether it counts
// something (it has a msgid_plural) and its translation, or each of its
// plural forms.
struct CatalogueText {
    std::uint32_t key;
    bool counted;
    const char* forms[catalogueForms];  // msgstr, or msgstr[0], msgstr[1], ...
};

// The FNV-1a hash of the context, the EOT byte gettext puts between the two,
// and the English, as cmake/catalogue.cmake computes it.
std::uint32_t catalogueKey(const char* context, const char* english);

struct Catalogue {
    const char* language;  // as the .po is named: "pt_BR"
    const CatalogueText* texts;
    std::size_t count;
    // The language's plural rule (its Plural-Forms): which form counts n.
    std::size_t (*plural)(unsigned long n);
};

extern const Catalogue catalogues[];
extern const std::size_t catalogueCount;
