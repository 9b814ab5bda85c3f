#include <string>

#include "explore/explore.h"
#include "platform/text.h"

namespace {

// GL numbers its eight comparisons one after another, GL_NEVER first.
constexpr int comparisons = 8;
const char* const names[comparisons] = {"GL_NEVER",   "GL_LESS",     "GL_EQUAL",  "GL_LEQUAL",
                                        "GL_GREATER", "GL_NOTEQUAL", "GL_GEQUAL", "GL_ALWAYS"};

int numberOf(GLenum test)
{
    return static_cast<int>(test - GL_NEVER);
}

std::string stencilFunc(GLenum test)
{
    return std::string("glStencilFunc(") + comparisonName(test) + ", 1, 1);";
}

// The call a pass now makes, and the program's beside it while they differ.
void printPassTest(const char* pass, GLenum test, GLenum programs)
{
    const bool cubes = std::string(pass) == "cube";
    const char* said = nullptr;
    if (test == programs) {
        said = cubes ? tr("listing", "The cube pass runs {call} (the program's own)")
                     : tr("listing", "The square pass runs {call} (the program's own)");
    } else {
        said = cubes ? tr("listing", "The cube pass runs {call} (the program's: {programs})")
                     : tr("listing", "The square pass runs {call} (the program's: {programs})");
    }
    printLine(fill(said, {{"call", stencilFunc(test)}, {"programs", stencilFunc(programs)}}));
}

}  // namespace

const char* comparisonName(GLenum test)
{
    return names[numberOf(test)];
}

GLenum nextComparison(GLenum test)
{
    return GL_NEVER + static_cast<GLenum>((numberOf(test) + 1) % comparisons);
}

void nextCubeTest()
{
    explorer.cubeTest = nextComparison(explorer.cubeTest);
    printPassTest("cube", explorer.cubeTest, programsCubeTest);
}

void nextSquareTest()
{
    explorer.squareTest = nextComparison(explorer.squareTest);
    printPassTest("square", explorer.squareTest, programsSquareTest);
}

void switchErase()
{
    explorer.erase = !explorer.erase;
    if (explorer.erase) {
        // The next clear wipes every flip; none is pending or kept.
        maskWritten();
        printLine(tr("listing", "Every frame clears the stencil buffer after its own clear: "
                                "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); "
                                "glClear(GL_STENCIL_BUFFER_BIT); (the program's: the first call "
                                "alone)"));
    } else {
        askForTheProgramsMask();
        printLine(tr("listing", "Every frame clears as the program does: "
                                "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); and the "
                                "program's mask is written again"));
    }
}

void restoreTheProgramsStencil()
{
    if (explorer.cubeTest != programsCubeTest) {
        explorer.cubeTest = programsCubeTest;
        printPassTest("cube", explorer.cubeTest, programsCubeTest);
    }
    if (explorer.squareTest != programsSquareTest) {
        explorer.squareTest = programsSquareTest;
        printPassTest("square", explorer.squareTest, programsSquareTest);
    }
    if (explorer.erase) {
        switchErase();
    } else {
        askForTheProgramsMask();
    }
}

std::string comparisonKeeps(GLenum test)
{
    // The reference first, as GL compares: 1 OP (stencil & 1).
    const char* const conditions[comparisons] = {
        "",  // GL_NEVER keeps none
        "1 < the stencil value",
        "1 = the stencil value",
        "1 ≤ the stencil value",
        "1 > the stencil value",
        "1 ≠ the stencil value",
        "1 ≥ the stencil value",
        "",  // GL_ALWAYS keeps all
    };
    if (test == GL_NEVER) {
        return "keeping no pixel (GL_NEVER)";
    }
    if (test == GL_ALWAYS) {
        return "keeping every pixel (GL_ALWAYS)";
    }
    return std::string("keeping a pixel where ") + conditions[numberOf(test)] + " (" +
           comparisonName(test) + ")";
}
