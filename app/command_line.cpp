#include "app/command_line.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/console.h"
#include "platform/text.h"
#include "texts.h"

namespace {

// Also the source of the manual page (help2man), so its headings and option
// lines keep the shape help2man reads, in every language (help2man knows
// "Usage:" and "Options:" in the languages it has catalogues for: "Uso:",
// "Opções:"). The description and the keys come from the program's texts
// (app/texts.cmake).
const char* usage()
{
    return tr("help", "Usage: stencil-demo [--explore] [TOOLKIT-OPTION]...\n"
                      "   or: stencil-demo --help | --version\n");
}

const char* options()
{
    return tr("help", "Options:\n"
                      "  --explore            look inside while it runs (the keys below)\n"
                      "  --help               print this help and exit\n"
                      "  --version            print the version and exit\n"
                      "\n"
                      "The window toolkit (freeglut) takes its own options:\n"
                      "  -display NAME        the X display to open (DISPLAY otherwise)\n"
                      "  -geometry WxH+X+Y    taken and ignored: the window is always 500 x 500\n"
                      "                       at the screen's top-left corner\n"
                      "  -iconic              start with the window minimised\n"
                      "  -direct              insist on a direct rendering context\n"
                      "  -indirect            insist on an indirect one, through the X server\n"
                      "  -sync                make X calls synchronously, for debugging\n"
                      "  -gldebug             report OpenGL errors after each frame\n"
                      "Any other argument is refused, with status 2.\n");
}

// The columns a UTF-8 text takes in a terminal: one for each letter, not
// for each byte.
int columns(const char* text, std::size_t length)
{
    int count = 0;
    for (std::size_t i = 0; i < length; ++i) {
        count += (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80 ? 0 : 1;
    }
    return count;
}

// A key's line: its name in a column of 21, then what it does, wrapped
// within 76 columns under itself.
void printKey(const KeyText& key)
{
    constexpr int column = 23;
    constexpr int width = 76;
    const char* name = key.name[1] == '\0' ? key.name : tr("key name", key.name);
    std::printf("  %s%*s", name, std::max(0, 20 - columns(name, std::strlen(name))), "");
    int at = column - 1;
    const char* word = tr("key", key.effect);
    while (*word != '\0') {
        const char* end = std::strchr(word, ' ');
        const int length =
            end != nullptr ? static_cast<int>(end - word) : static_cast<int>(std::strlen(word));
        const int wide = columns(word, static_cast<std::size_t>(length));
        if (at > column - 1 && at + 1 + wide > width) {
            std::printf("\n%*s", column - 1, "");
            at = column - 1;
        }
        std::printf(" %.*s", length, word);
        at += 1 + wide;
        word += length;
        while (*word == ' ') {
            ++word;
        }
    }
    std::putchar('\n');
}

void printHelp()
{
    std::printf("%s\n%s\n%s\n%s\n", usage(), tr("description", programDescription), options(),
                tr("help", "Keys:"));
    for (const KeyText& key : keyTexts) {
        if (!key.explore) {
            printKey(key);
        }
    }
    std::printf("\n%s\n", tr("help", "Keys with --explore:"));
    for (const KeyText& key : keyTexts) {
        if (key.explore) {
            printKey(key);
        }
    }
}

// What glutInit takes out of argv (freeglut's fg_init.c), each with the
// number of words that follow it as its value. A value missing at the end is
// left for glutInit, which says so itself.
struct ToolkitOption {
    const char* name;
    int values;
};
const ToolkitOption toolkitOptions[] = {
    {"-display", 1}, {"-geometry", 1}, {"-direct", 0}, {"-indirect", 0},
    {"-iconic", 0},  {"-gldebug", 0},  {"-sync", 0},
};

int toolkitValues(const char* word)
{
    for (const ToolkitOption& option : toolkitOptions) {
        if (std::strcmp(word, option.name) == 0) {
            return option.values;
        }
    }
    return -1;
}

}  // namespace

int answerCommandLine(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        if (std::strcmp(word, "--help") == 0) {
            useParentConsole();
            printHelp();
            return 0;
        }
        if (std::strcmp(word, "--version") == 0) {
            useParentConsole();
            std::puts("stencil-demo " STENCIL_VERSION);
            return 0;
        }
        if (std::strcmp(word, "--explore") == 0) {
            continue;
        }
        const int values = toolkitValues(word);
        if (values >= 0) {
            i += values;
            continue;
        }
        // The toolkit ignores a word it does not take, so a mistyped option
        // (-h, --exlpore) would otherwise start the plain program unnoticed.
        useParentConsole();
        const std::string refusal = fill(tr("help", "stencil-demo: unknown option '{option}'\n"
                                                    "Try 'stencil-demo --help'.\n"),
                                         {{"option", printable(word)}});
        std::fputs(refusal.c_str(), stderr);
        return 2;
    }
    return -1;
}
