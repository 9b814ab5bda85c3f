#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "platform/language.h"
#include "platform/text.h"

namespace {

// The page's choice (page/language_page.js): its address's lang= word, else
// the browser's languages, as "pt-BR:pt:en-US" (cut to the buffer's size).
EM_JS(void, askedLanguages, (char* buffer, int size),
      { stringToUTF8((window.pageLanguages || []).join(':'), buffer, size); });

}  // namespace

std::vector<std::string> preferredLanguages()
{
    char list[256];
    askedLanguages(list, sizeof list);
    return listedLanguages(list);
}

// The page's language switch: the texts in `language` from now on. Returns
// whether it has a catalogue (English always has).
extern "C" EMSCRIPTEN_KEEPALIVE int chooseTextLanguage(const char* language)
{
    return chooseLanguage(language) ? 1 : 0;
}

// The language the texts are in, as <html lang> names it ("en", "pt-BR").
extern "C" EMSCRIPTEN_KEEPALIVE const char* textLanguageName()
{
    static std::string name;
    name = textLanguage();
    return name.c_str();
}

// A text of the page's own, looked up as tr() looks up the program's
// (page/language_page.js's tr()).
extern "C" EMSCRIPTEN_KEEPALIVE const char* pageText(const char* context, const char* english)
{
    return tr(context, english);
}
