#include <string>

#include "explore/explore.h"
#include "platform/text.h"

namespace {

// The call a pass now makes, and the program's beside it while they differ.
void printPassTest(const PassRow& pass)
{
    const ExplorerState programs;
    const Comparison test = explorer.*pass.test;
    const int ref = explorer.*pass.ref;
    const int mask = explorer.*pass.mask;
    const bool cubes = pass.pass == Pass::cubes;
    const char* said = nullptr;
    if (test == pass.programs && ref == programs.*pass.ref && mask == programs.*pass.mask) {
        said = cubes ? tr("listing", "The cube pass runs {call} (the program's own)")
                     : tr("listing", "The square pass runs {call} (the program's own)");
    } else {
        said = cubes ? tr("listing", "The cube pass runs {call} (the program's: {programs})")
                     : tr("listing", "The square pass runs {call} (the program's: {programs})");
    }
    printLine(fill(said, {{"call", stencilFuncCall(test, ref, mask)},
                          {"programs", stencilFuncCall(pass.programs)}}));
}

}  // namespace

const char* comparisonName(Comparison test)
{
    return comparisonRow(test).name;
}

Comparison nextComparison(Comparison test)
{
    const auto count = comparisonRows().size();
    return comparisonRows()[(static_cast<std::size_t>(test) + 1) % count].comparison;
}

void nextTest(Pass pass)
{
    const PassRow& row = passRow(pass);
    explorer.*row.test = nextComparison(explorer.*row.test);
    printPassTest(row);
}

void switchErase()
{
    explorer.erase = !explorer.erase;
    if (explorer.erase) {
        // The next clear wipes every flip; none is pending or kept.
        maskCleared();
        printLine(tr("listing", "Every frame clears the stencil buffer after its own clear: "
                                "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); "
                                "glClear(GL_STENCIL_BUFFER_BIT); (the program's: the first call "
                                "alone)"));
    } else {
        maskCleared();
        printLine(tr("listing", "Every frame clears as the program does: "
                                "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); and the "
                                "program's mask is written again"));
    }
}

void restoreTheProgramsStencil()
{
    const ExplorerState programs;
    for (const PassRow& pass : passRows()) {
        if (explorer.*pass.test != pass.programs || explorer.*pass.ref != programs.*pass.ref ||
            explorer.*pass.mask != programs.*pass.mask) {
            explorer.*pass.test = pass.programs;
            explorer.*pass.ref = programs.*pass.ref;
            explorer.*pass.mask = programs.*pass.mask;
            printPassTest(pass);
        }
    }
    if (explorer.erase) {
        switchErase();
    } else {
        askForTheProgramsMask();
    }
}
