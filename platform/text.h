#pragma once

#include <string>
#include <utility>
#include <vector>

// The texts a learner reads, in the learner's language. Each is written in
// the code in English, whole, as its catalogue's key, and marked for the
// translators' tools by this call: tr("caption", "The stencil buffer.").
// The context tells apart short texts that are the same in English but not
// in every language ("Pause" the button, "paused" the title's word). The
// translations are in po/ (see docs/translating.md); a text without one is
// given back in English. Every text is UTF-8.
const char* tr(const char* context, const char* english);

// A text that counts something, in the form the language uses for n of it:
// trn("caption", "{n} cell flipped", "{n} cells flipped", n), then fill()
// puts the number in.
const char* trn(const char* context, const char* english, const char* englishPlural,
                unsigned long n);

// A sentence's named placeholders, "{pass}", each filled with its value;
// a translation may put them in any order.
using Filling = std::vector<std::pair<const char*, std::string>>;
std::string fill(const std::string& sentence, const Filling& values);

// A word from outside (an argument, an address's word) as a terminal or a
// console can show it safely: a byte that does not print, and the
// backslash, as a C escape, and a long word cut short with "..." after it.
std::string printable(const std::string& word);

// The language of the texts: at the first lookup, the first of the user's
// languages (platform/language.h) that is English or has a catalogue, else
// English. chooseLanguage() makes it the first such of `languages`, a list
// as LANGUAGE writes it ("pt-BR", "pt_BR.UTF-8", "xx:pt_BR", "en"), English
// when none is, and says whether one was. textLanguage() names it as a
// page's lang does: "en", "pt-BR".
bool chooseLanguage(const std::string& languages);
std::string textLanguage();

// What says something again when chooseLanguage() changes the language (the
// page's entry: the window's title), called after each such change.
void whenLanguageChanges(void (*retell)());
