#include "app/command_line.h"

#include <cstdio>
#include <cstring>

#include "app/console.h"
#include "texts.h"

namespace {

// Also the source of the manual page (help2man), so its headings and option
// lines keep the shape help2man reads. The description and the keys come
// from the program's texts (app/texts.cmake).
const char* const usage = "Usage: stencil-demo [--explore] [TOOLKIT-OPTION]...\n"
                          "   or: stencil-demo --help | --version\n";

const char* const options =
    "Options:\n"
    "  --explore            look inside while it runs (the keys below)\n"
    "  --help               print this help and exit\n"
    "  --version            print the version and exit\n"
    "\n"
    "Every other argument goes to the window toolkit (freeglut), which takes\n"
    "its own options out and ignores the rest, for instance:\n"
    "  -display NAME        the X display to open (DISPLAY otherwise)\n"
    "  -iconic              start with the window minimised\n"
    "  -sync                make X calls synchronously, for debugging\n"
    "  -gldebug             report OpenGL errors after each frame\n"
    "The window is always 500 x 500 at the screen's top-left corner: the\n"
    "toolkit takes a -geometry option out, and the program's size and place\n"
    "stand.\n";

// A key's line: its name in a column of 21, then what it does, wrapped
// within 76 columns under itself.
void printKey(const KeyText& key)
{
    constexpr int column = 23;
    constexpr int width = 76;
    std::printf("  %-20s", key.name);
    int at = column - 1;
    const char* word = key.effect;
    while (*word != '\0') {
        const char* end = std::strchr(word, ' ');
        const int length =
            end != nullptr ? static_cast<int>(end - word) : static_cast<int>(std::strlen(word));
        if (at > column - 1 && at + 1 + length > width) {
            std::printf("\n%*s", column - 1, "");
            at = column - 1;
        }
        std::printf(" %.*s", length, word);
        at += 1 + length;
        word += length;
        while (*word == ' ') {
            ++word;
        }
    }
    std::putchar('\n');
}

void printHelp()
{
    std::printf("%s\n%s\n%s\nKeys:\n", usage, programDescription, options);
    for (const KeyText& key : keyTexts) {
        if (!key.explore) {
            printKey(key);
        }
    }
    std::printf("\nKeys with --explore:\n");
    for (const KeyText& key : keyTexts) {
        if (key.explore) {
            printKey(key);
        }
    }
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
        // Single-dash words are the toolkit's; a double-dash one is ours, and
        // a mistyped one would otherwise start the plain program unnoticed.
        if (std::strncmp(word, "--", 2) == 0 && std::strcmp(word, "--explore") != 0) {
            useParentConsole();
            std::fprintf(stderr, "stencil-demo: unknown option '%s'\nTry 'stencil-demo --help'.\n",
                         word);
            return 2;
        }
    }
    return -1;
}
