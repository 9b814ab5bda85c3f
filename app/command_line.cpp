#include "app/command_line.h"

#include <cstdio>
#include <cstring>

#include "app/console.h"

namespace {

// Also the source of the manual page (help2man), so its headings and option
// lines keep the shape help2man reads.
const char* const helpText =
    "Usage: stencil-demo [--explore] [TOOLKIT-OPTION]...\n"
    "   or: stencil-demo --help | --version\n"
    "\n"
    "An interactive demonstration of masking with the stencil buffer. A fixed\n"
    "mask of 25 cells is written into the stencil buffer whenever the window\n"
    "gets a size; every frame then draws two lit cubes where the stencil is 0\n"
    "and a green diamond, which the arrow keys move, where it is 1.\n"
    "\n"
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
    "stand.\n"
    "\n"
    "Keys:\n"
    "  arrow keys           move the diamond, a fifth of a cell per key\n"
    "  Escape               end the program\n"
    "\n"
    "Keys with --explore:\n"
    "  s                    the stencil buffer instead of the colours, 1 white\n"
    "                       and 0 black (press again to go back)\n"
    "  d                    the depth buffer in greys, nearer lighter, black\n"
    "                       where nothing was drawn (press again to go back)\n"
    "  1                    the cube pass alone\n"
    "  2                    the square pass alone\n"
    "  0                    both passes, the ordinary frame\n"
    "  t                    the passes without the stencil test (again: with)\n"
    "  m                    the mask's open cells outlined over the frame\n"
    "  Space                pause or resume the spin\n"
    "  n                    one frame's spin step while paused\n"
    "  l                    mark where the two lights stand, numbered 0 and 1\n"
    "  p                    place the lights as intended, not on the diamond\n"
    "  click or drag        flip the stencil buffer's cells under the pointer\n"
    "  r                    write the program's mask again\n";

}  // namespace

int answerCommandLine(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        if (std::strcmp(word, "--help") == 0) {
            useParentConsole();
            std::fputs(helpText, stdout);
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
