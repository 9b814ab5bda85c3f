#include <string>
#include <vector>

#include "explore/explore.h"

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
    std::string line = std::string("The ") + pass + " pass runs " + stencilFunc(test);
    line += test == programs ? " (the program's own)"
                             : std::string(" (the program's: ") + stencilFunc(programs) + ")";
    printLine(line);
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

bool comparisonPasses(GLenum test, int stencil)
{
    // GL compares the reference with the stencil value, both under the
    // mask: 1 OP (stencil & 1).
    const int reference = 1;
    const int value = stencil & 1;
    switch (test) {
    case GL_NEVER:
        return false;
    case GL_LESS:
        return reference < value;
    case GL_EQUAL:
        return reference == value;
    case GL_LEQUAL:
        return reference <= value;
    case GL_GREATER:
        return reference > value;
    case GL_NOTEQUAL:
        return reference != value;
    case GL_GEQUAL:
        return reference >= value;
    default:
        return true;
    }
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
        printLine("Every frame clears the stencil buffer after its own clear: "
                  "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); "
                  "glClear(GL_STENCIL_BUFFER_BIT); (the program's: the first call alone)");
    } else {
        askForTheProgramsMask();
        printLine("Every frame clears as the program does: "
                  "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); and the program's mask is "
                  "written again");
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

namespace {

// Where a comparison lets a pass draw, over the mask or (`e`) over a stencil
// buffer of 0 everywhere.
std::string whereItDraws(GLenum test)
{
    const bool overZero = comparisonPasses(test, 0);
    if (explorer.erase) {
        return overZero ? "everywhere, as the stencil value is 0 everywhere"
                        : "nowhere, as the stencil value is 0 everywhere";
    }
    const bool overOne = comparisonPasses(test, 1);
    if (overOne && overZero) {
        return "everywhere";
    }
    if (overOne) {
        return "in the cells";
    }
    return overZero ? "outside the cells" : "nowhere";
}

// "1 ≤ the stencil value", the reference first, as GL compares.
const char* condition(GLenum test)
{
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
    return conditions[numberOf(test)];
}

std::string passSentence(const char* pass, GLenum test)
{
    std::string sentence = std::string("The ") + pass + " pass ";
    if (explorer.testOff) {
        return std::string("The ") + pass + " pass's " + comparisonName(test) +
               " changes nothing while the stencil test is off.";
    }
    if (test == GL_NEVER) {
        sentence += "keeps no pixel (GL_NEVER): ";
    } else if (test == GL_ALWAYS) {
        sentence += "keeps every pixel (GL_ALWAYS): ";
    } else {
        sentence += std::string("keeps a pixel where ") + condition(test) + ": ";
    }
    sentence += whereItDraws(test);
    // The others that draw the same over this stencil buffer.
    std::vector<std::string> same;
    for (int i = 0; i < comparisons; ++i) {
        const GLenum other = GL_NEVER + static_cast<GLenum>(i);
        const bool alike =
            comparisonPasses(other, 0) == comparisonPasses(test, 0) &&
            (explorer.erase || comparisonPasses(other, 1) == comparisonPasses(test, 1));
        if (other != test && alike) {
            same.emplace_back(comparisonName(other));
        }
    }
    sentence += "; ";
    for (std::size_t i = 0; i < same.size(); ++i) {
        sentence += (i == 0 ? "" : i + 1 == same.size() ? " and " : ", ") + same[i];
    }
    return sentence + (same.size() == 1 ? " draws" : " draw") + " the same here.";
}

}  // namespace

std::string whatIfCaption()
{
    std::string caption;
    const auto add = [&caption](const std::string& sentence) {
        caption += (caption.empty() ? "" : " ") + sentence;
    };
    if (explorer.erase) {
        add("The stencil buffer is cleared with every frame, so it holds 0 everywhere; clicks flip "
            "nothing.");
    }
    const bool cubesShown = explorer.view == View::frame || explorer.view == View::cubePass ||
                            explorer.view == View::depth;
    const bool squareShown = explorer.view == View::frame || explorer.view == View::squarePass;
    if (cubesShown && explorer.cubeTest != programsCubeTest) {
        add(passSentence("cube", explorer.cubeTest));
    }
    if (squareShown && explorer.squareTest != programsSquareTest) {
        add(passSentence("square", explorer.squareTest));
    }
    return caption;
}
