#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "explore/explore.h"
#include "frame_steps.h"
#include "platform/catalogue.h"
#include "platform/language.h"
#include "platform/text.h"
#include "platform/utf8.h"
#include "texts.h"

// The texts in the learner's language: which language the program takes
// from its environment, what its catalogue holds, and the explorer's words
// and the help in Brazilian Portuguese, against the English.

namespace {

// The variables GNU's order reads, set for one case and put back after it.
struct LanguageVariables {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* chosen;  // the language the texts are then in
};

void PrintTo(const LanguageVariables& v, std::ostream* out)
{
    const auto shown = [](const char* value) { return value != nullptr ? value : "(unset)"; };
    *out << "LANGUAGE=" << shown(v.language) << " LC_ALL=" << shown(v.lcAll)
         << " LC_MESSAGES=" << shown(v.lcMessages) << " LANG=" << shown(v.lang);
}

class LanguageEnvironment : public ::testing::TestWithParam<LanguageVariables> {
protected:
    void SetUp() override
    {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            if (value != nullptr) {
                saved[name] = value;
            }
        }
    }
    void TearDown() override
    {
        for (const char* name : names) {
            const auto found = saved.find(name);
            if (found != saved.end()) {
                setenv(name, found->second.c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
        chooseLanguage("en");
    }
    static void set(const char* name, const char* value)
    {
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    static constexpr const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::string> saved;
};

std::string joined(const std::vector<std::string>& languages)
{
    std::string list;
    for (const std::string& language : languages) {
        list += (list.empty() ? "" : ":") + language;
    }
    return list;
}

// None of these locales is generated here: the program reads their names.
TEST_P(LanguageEnvironment, ChoosesAsGnuOrdersTheVariables)
{
    const LanguageVariables& v = GetParam();
    set("LANGUAGE", v.language);
    set("LC_ALL", v.lcAll);
    set("LC_MESSAGES", v.lcMessages);
    set("LANG", v.lang);
    chooseLanguage(joined(preferredLanguages()));
    EXPECT_EQ(textLanguage(), v.chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LanguageEnvironment,
    ::testing::Values(
        // LANGUAGE first, even where the locale is C (GNU gettext ignores it there).
        LanguageVariables{"pt_BR", nullptr, nullptr, nullptr, "pt-BR"},
        LanguageVariables{"pt_BR", "C", nullptr, nullptr, "pt-BR"},
        LanguageVariables{"pt_BR", "C.UTF-8", nullptr, "C.UTF-8", "pt-BR"},
        LanguageVariables{"en", nullptr, nullptr, "pt_BR.UTF-8", "en"},
        LanguageVariables{"en:pt_BR", nullptr, nullptr, nullptr, "en"},
        // Its unknown entries are passed over; none known is English, not the locale.
        LanguageVariables{"xx:pt_BR", nullptr, nullptr, nullptr, "pt-BR"},
        LanguageVariables{"xx", nullptr, nullptr, "pt_BR.UTF-8", "en"},
        LanguageVariables{"", nullptr, nullptr, "pt_BR.UTF-8", "pt-BR"},
        // Then the first set of LC_ALL, LC_MESSAGES and LANG.
        LanguageVariables{nullptr, "pt_BR.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "pt-BR"},
        LanguageVariables{nullptr, "C.UTF-8", "pt_BR.UTF-8", "pt_BR.UTF-8", "en"},
        LanguageVariables{nullptr, nullptr, "pt_BR.utf8", "en_GB.UTF-8", "pt-BR"},
        LanguageVariables{nullptr, "", "", "pt_BR@euro", "pt-BR"},
        LanguageVariables{nullptr, nullptr, nullptr, "de_DE.UTF-8", "en"},
        LanguageVariables{nullptr, nullptr, nullptr, nullptr, "en"}));

// Every match of `pattern` in a text, as a multiset.
std::multiset<std::string> matchesOf(const std::string& text, const std::regex& pattern)
{
    std::multiset<std::string> matches;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it) {
        matches.insert(it->str());
    }
    return matches;
}

std::multiset<std::string> placeholders(const std::string& text)
{
    static const std::regex named(R"(\{[a-z_]+\})");
    return matchesOf(text, named);
}

// The messages of a .po as they stand in it: context, English, translation
// (its first form), fuzzy or not.
struct PoMessage {
    std::string context;
    std::string english;
    std::string translation;
    bool fuzzy = false;
    bool lookedUp = false;  // from the program's sources, not only the desktop files'
};

std::string unescaped(const std::string& quoted)
{
    std::string text;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        if (quoted[i] != '\\' || i + 1 == quoted.size()) {
            text += quoted[i];
            continue;
        }
        const char next = quoted[++i];
        text += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    return text;
}

std::vector<PoMessage> poMessages(const std::string& path)
{
    std::vector<PoMessage> messages;
    std::ifstream file(path);
    PoMessage now;
    std::string* field = nullptr;
    static const std::regex start(R"re(^(msgctxt|msgid|msgstr|msgstr\[0\]) "(.*)"$)re");
    static const std::regex more(R"re(^"(.*)"$)re");
    const auto end = [&] {
        if (!now.english.empty()) {
            messages.push_back(now);
        }
        now = PoMessage{};
        field = nullptr;
    };
    for (std::string line; std::getline(file, line);) {
        std::smatch match;
        if (line.empty()) {
            end();
        } else if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) {
            now.fuzzy = true;
        } else if (line.rfind("#: ", 0) == 0) {
            static const std::regex desktopOnly(
                R"(^#:( [^ ]*(\.desktop|\.metainfo\.xml):[0-9]+)+$)");
            now.lookedUp = now.lookedUp || !std::regex_match(line, desktopOnly);
        } else if (std::regex_match(line, match, start)) {
            const std::string name = match[1];
            field = name == "msgctxt" ? &now.context
                    : name == "msgid" ? &now.english
                                      : &now.translation;
            *field = unescaped(match[2]);
        } else if (field != nullptr && std::regex_match(line, match, more)) {
            *field += unescaped(match[1]);
        } else if (line.rfind("msgid_plural", 0) == 0 || line.rfind("msgstr[", 0) == 0) {
            field = nullptr;
        }
    }
    end();
    return messages;
}

// Every translation of the .po is the catalogue's for its message, with the
// placeholders of its English (the desktop entry's and the metainfo's are
// msgfmt's to write into them, and none of the program's to look up).
TEST(LanguageCatalogue, HoldsEveryTranslationOfThePoWithItsEnglishPlaceholders)
{
    const std::vector<PoMessage> messages = poMessages(STENCIL_SOURCE_DIR "/po/pt_BR.po");
    ASSERT_FALSE(messages.empty());
    chooseLanguage("pt_BR");
    for (const PoMessage& message : messages) {
        if (message.fuzzy || message.translation.empty()) {
            continue;
        }
        EXPECT_EQ(tr(message.context.c_str(), message.english.c_str()),
                  message.lookedUp ? message.translation : message.english)
            << message.english;
        EXPECT_EQ(placeholders(message.translation), placeholders(message.english))
            << message.english;
    }
    chooseLanguage("en");
}

// pt-BR counts 0 and 1 with the singular, as its Plural-Forms says.
TEST(LanguageCatalogue, BrazilianPluralCountsNoneAndOneAsOne)
{
    chooseLanguage("pt_BR");
    ASSERT_EQ(textLanguage(), "pt-BR");
    const Catalogue* portuguese = nullptr;
    for (std::size_t c = 0; c < catalogueCount; ++c) {
        portuguese = std::string(catalogues[c].language) == "pt_BR" ? &catalogues[c] : portuguese;
    }
    ASSERT_NE(portuguese, nullptr);
    for (const unsigned long n : {0UL, 1UL}) {
        EXPECT_EQ(portuguese->plural(n), 0U) << n;
    }
    for (const unsigned long n : {2UL, 5UL, 25UL}) {
        EXPECT_EQ(portuguese->plural(n), 1U) << n;
    }
    chooseLanguage("en");
}

// The title's words in Portuguese reach the window as ISO 8859-1, as its
// title does, and come back the same in UTF-8.
TEST(LanguageCatalogue, PortugueseWordsGoIntoALatin1TitleAndBack)
{
    for (const char* words : {"buffer de estêncil", "máscara editada, pausado", "ÀÉÎÕÜçãõ"}) {
        const std::string latin1 = latin1FromUtf8(words);
        EXPECT_EQ(latin1.find('?'), std::string::npos) << words;
        EXPECT_EQ(utf8FromLatin1(latin1.c_str()), words);
    }
    EXPECT_EQ(latin1FromUtf8("passo €"), "passo ?");
}

// The facts a sentence carries that no language changes: GL's names and the
// numbers, as a multiset.
std::multiset<std::string> facts(const std::string& text)
{
    static const std::regex fact("GL_[A-Z]+|[0-9]+");
    return matchesOf(text, fact);
}

// An English word left in a Portuguese sentence (GL's names are no words).
std::string englishWord(const std::string& text)
{
    static const std::regex word(
        "\\b(the|and|with|of|where|pass|passes|cells?|stencil|depth|diamond|cubes?|"
        "step|lights?|paused|mask|every|frame|drawn|none|keeping)\\b");
    std::smatch found;
    return std::regex_search(text, found, word) ? found.str() : "";
}

// A sweep over the explorer's states: each view, at each step, with each
// pair of the passes' comparisons, and each switch alone and all together.
std::vector<ExplorerState> sweptStates()
{
    std::vector<ExplorerState> states;
    const View views[] = {View::frame, View::cubePass, View::squarePass, View::stencil,
                          View::depth};
    using Switch = bool ExplorerState::*;
    const std::vector<std::vector<Switch>> switches = {
        {},
        {&ExplorerState::testOff},
        {&ExplorerState::maskShown},
        {&ExplorerState::maskEdited},
        {&ExplorerState::paused},
        {&ExplorerState::lightMarkers},
        {&ExplorerState::lightsAsIntended},
        {&ExplorerState::erase},
        {&ExplorerState::testOff, &ExplorerState::maskShown, &ExplorerState::maskEdited,
         &ExplorerState::paused, &ExplorerState::lightMarkers, &ExplorerState::lightsAsIntended,
         &ExplorerState::erase},
    };
    // GL's eight comparisons, from each pass's own, by the explorer's next.
    using Test = decltype(ExplorerState{}.cubeTest);
    constexpr int comparisons = 8;
    for (const View view : views) {
        for (int step = 0; step <= frameStepCount; ++step) {
            Test cube = ExplorerState{}.cubeTest;
            for (int c = 0; c < comparisons; ++c, cube = nextComparison(cube)) {
                Test square = ExplorerState{}.squareTest;
                for (int q = 0; q < comparisons; ++q, square = nextComparison(square)) {
                    for (const std::vector<Switch>& on : switches) {
                        ExplorerState state;
                        state.view = view;
                        state.step = step;
                        state.paused = step != 0;
                        state.cubeTest = cube;
                        state.squareTest = square;
                        for (const Switch s : on) {
                            state.*s = true;
                        }
                        states.push_back(state);
                    }
                }
            }
        }
    }
    return states;
}

std::string titleWords(const std::string& title)
{
    return title.substr(std::string(windowTitle).size());
}

TEST(ExplorerInPortuguese, EveryStateSaysTheSameFactsInPortuguese)
{
    for (const ExplorerState& state : sweptStates()) {
        chooseLanguage("en");
        const std::string caption = explorerCaption(state);
        const std::string title = explorerTitle(state);
        chooseLanguage("pt_BR");
        const std::string legenda = explorerCaption(state);
        const std::string titulo = explorerTitle(state);
        chooseLanguage("en");
        SCOPED_TRACE(caption);
        // The program's own title stays as it is, in both, and the words
        // after it are ISO 8859-1 as it is (UTF-8 there would read "Ãª").
        ASSERT_EQ(titulo.rfind(windowTitle, 0), 0U) << titulo;
        ASSERT_EQ(utf8FromLatin1(titulo.c_str()).find("Ã"), std::string::npos) << titulo;
        EXPECT_EQ(facts(legenda), facts(caption)) << legenda;
        EXPECT_EQ(facts(titleWords(titulo)), facts(titleWords(title))) << titulo;
        ASSERT_EQ(englishWord(legenda), "") << legenda;
        ASSERT_EQ(englishWord(titleWords(titulo)), "") << titulo;
    }
}

// The listing of each step, and of the whole frame, in Portuguese: its
// prose, not its lines of code, which stay as they stand in their files.
TEST(ExplorerInPortuguese, ListingsSayTheirProseInPortuguese)
{
    static const std::regex codeLine("^[ >*+] *[0-9]+  .*$");
    for (int step = 0; step <= frameStepCount; ++step) {
        chooseLanguage("en");
        const std::string english = stepListing(step);
        chooseLanguage("pt_BR");
        const std::string portuguese = stepListing(step);
        chooseLanguage("en");
        SCOPED_TRACE(english);
        EXPECT_EQ(facts(portuguese), facts(english)) << portuguese;
        std::istringstream lines(portuguese);
        for (std::string line; std::getline(lines, line);) {
            if (std::regex_match(line, codeLine)) {
                EXPECT_NE(english.find(line), std::string::npos) << "code changed: " << line;
            } else {
                // (A function's and a file's names are code.)
                const std::string prose = std::regex_replace(
                    line,
                    std::regex(
                        R"([A-Za-z_]+\(\)|[a-z_]+/[a-z_]+\.cpp|[a-z][A-Za-z]+[A-Z][A-Za-z]*)"),
                    "");
                EXPECT_EQ(englishWord(prose), "") << line;
            }
        }
    }
}

// The program's help, run as a learner runs it: its language from the
// environment alone, with no locale generated for it.
struct HelpLanguage {
    const char* environment;
    std::vector<const char*> says;
};

void PrintTo(const HelpLanguage& h, std::ostream* out)
{
    *out << h.environment;
}

class LanguageHelp : public ::testing::TestWithParam<HelpLanguage> {};

TEST_P(LanguageHelp, SaysItInTheLanguageAsked)
{
    const std::string command = std::string("env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG ") +
                                GetParam().environment + " " + STENCIL_DEMO_PATH + " --help";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string help;
    char buffer[4096];
    for (std::size_t read = 0; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        help.append(buffer, read);
    }
    ASSERT_EQ(pclose(pipe), 0);
    for (const char* line : GetParam().says) {
        EXPECT_NE(help.find(line), std::string::npos) << line << "\n" << help;
    }
}

const std::vector<const char*> portugueseHelp = {"Uso: stencil-demo",
                                                 "\nOpções:\n",
                                                 "\nTeclas:\n",
                                                 "\nTeclas com --explore:\n",
                                                 "  Espaço               pausa ou retoma o giro\n",
                                                 "buffer de estêncil"};
const std::vector<const char*> englishHelp = {"Usage: stencil-demo", "\nOptions:\n", "\nKeys:\n",
                                              "\nKeys with --explore:\n",
                                              "  Space                pause or resume the spin\n"};

INSTANTIATE_TEST_SUITE_P(Rows, LanguageHelp,
                         ::testing::Values(HelpLanguage{"LANGUAGE=pt_BR", portugueseHelp},
                                           HelpLanguage{"LANGUAGE=pt_BR LC_ALL=C", portugueseHelp},
                                           HelpLanguage{"LANG=pt_BR.UTF-8", portugueseHelp},
                                           HelpLanguage{"LANGUAGE=en LANG=pt_BR.UTF-8",
                                                        englishHelp},
                                           HelpLanguage{"LANGUAGE=xx", englishHelp},
                                           HelpLanguage{"LANG=C", englishHelp}));

}  // namespace
