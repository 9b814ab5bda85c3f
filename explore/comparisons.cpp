/*
 * Steps the stencil settings in the shared explorer state and prints each call as it now runs,
 * with the program's beside it where they differ. A pass's comparison, reference and mask take
 * effect by themselves, as the display code reads them in each frame. The mask stays in the
 * stencil buffer between frames, so a change to how it is written also needs maskCleared().
 */
#include <algorithm>
#include <string>

#include "explore/explore.h"
#include "platform/text.h"

namespace {

// The call a pass now makes, and the program's beside it while they differ.
void printPassTest(const PassRow& pass)
{
    const Comparison test = explorer.*pass.test;
    const int ref = explorer.*pass.ref;
    const int mask = explorer.*pass.mask;
    const bool cubes = pass.pass == Pass::cubes;
    const char* said = nullptr;
    if (programsPassTest(explorer, pass.pass)) {
        said = cubes ? tr("listing", "The cube pass runs {call} (the program's own)")
                     : tr("listing", "The square pass runs {call} (the program's own)");
    } else {
        said = cubes ? tr("listing", "The cube pass runs {call} (the program's: {programs})")
                     : tr("listing", "The square pass runs {call} (the program's: {programs})");
    }
    // The program's call needs only its comparison: the reference and mask default to 1 and 1.
    printLine(fill(said, {{"call", stencilFuncCall(test, ref, mask)},
                          {"programs", stencilFuncCall(pass.programs)}}));
}

// A mask pass's call as the next mask is written with it, and the program's
// line beside it while they differ.
void printMaskCall(const std::string& call, const std::string& programs)
{
    if (call == programs) {
        printLine(
            fill(tr("listing", "The mask pass runs {call} (the program's own)"), {{"call", call}}));
    } else {
        printLine(fill(tr("listing", "The mask pass runs {call} (the program's: {programs})"),
                       {{"call", call}, {"programs", programs}}));
    }
}

// What a mask pass's setting changes in buildStencilMask: the write mask is
// set after the clear and set back once the cells are drawn, calls the
// program does not make.
void printMaskSetting(const NumberRow& row)
{
    const int value = explorer.*row.value;
    // The member pointer tells the rows apart. Whatever is left is taken for the write mask, so
    // another mask number needs its own branch above.
    if (row.value == &ExplorerState::maskRef) {
        printMaskCall(maskFuncCall(value), maskFuncCall(row.programs));
    } else if (row.value == &ExplorerState::maskPasses) {
        printMaskCall(maskCellsCall(value), maskCellsCall(row.programs));
    } else if (value == row.programs) {
        printLine(tr("listing", "The mask pass makes no glStencilMask call (the program's own)"));
    } else {
        printLine(fill(tr("listing", "The mask pass runs {call} after its clear and {back} once "
                                     "its cells are drawn (the program's: neither)"),
                       {{"call", stencilMaskCall(value)}, {"back", stencilMaskCall(stencilMax)}}));
    }
}

}  // namespace

const OpRow& maskOpRow()
{
    static const OpRow row = {"maskop",
                              'o',
                              &ExplorerState::maskOp,
                              StencilOp::replace,
                              "mask {op}",
                              "The mask pass writes its cells with {op} on every outcome."};
    return row;
}

const PassRow* numberPass(const NumberRow& row)
{
    // The result points into the table, and the captions compare it with the address of a
    // passRows() row, so the table must stay one object.
    return findRow(passRows(), [&row](const PassRow& pass) {
        return pass.ref == row.value || pass.mask == row.value;
    });
}

void nextNumber(const NumberRow& row)
{
    // The last value and one not in the list both go to the front: with 1, 2, 3, a 2 becomes 3,
    // and a 3 or a 7 becomes 1. The list must not be empty.
    const auto at = std::find(row.values.begin(), row.values.end(), explorer.*row.value);
    explorer.*row.value =
        at == row.values.end() || at + 1 == row.values.end() ? row.values.front() : *(at + 1);
    if (const PassRow* pass = numberPass(row)) {
        printPassTest(*pass);
    } else {
        // The mask is written afresh, as a resize writes it.
        maskCleared();
        printMaskSetting(row);
    }
}

void nextMaskOp()
{
    const OpRow& row = maskOpRow();
    const auto count = stencilOpRows().size();
    // The enum's value serves as the row's index, so the rows must stand in the enum's order;
    // invert, 5 of 0 to 5, wraps to keep.
    explorer.*row.op = stencilOpRows()[(static_cast<std::size_t>(explorer.*row.op) + 1) % count].op;
    maskCleared();
    printMaskCall(stencilOpCall(explorer.*row.op), stencilOpCall(row.programs));
}

const char* comparisonName(Comparison test)
{
    return comparisonRow(test).name;
}

Comparison nextComparison(Comparison test)
{
    const auto count = comparisonRows().size();
    // Needs the rows in the enum's order too: always is 7, and (7 + 1) % 8 gives never.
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
        // The frames so far have wiped the mask, so it has to be written again before the passes
        // can test against it.
        maskCleared();
        printLine(tr("listing", "Every frame clears as the program does: "
                                "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); and the "
                                "program's mask is written again"));
    }
}

void restoreTheProgramsStencil()
{
    // A fresh state's defaults are the program's settings; passes that already match are skipped
    // and print nothing.
    const ExplorerState programs;
    for (const PassRow& pass : passRows()) {
        if (!programsPassTest(explorer, pass.pass)) {
            explorer.*pass.test = pass.programs;
            explorer.*pass.ref = programs.*pass.ref;
            explorer.*pass.mask = programs.*pass.mask;
            printPassTest(pass);
        }
    }
    // This only prints; the mask itself is asked for at the end.
    if (!programsMaskPass(explorer)) {
        printLine(tr("listing", "The mask is written again by the program's own "
                                "buildStencilMask();"));
    }
    // switchErase() toggles, so it may be called only while the clearing is on.
    if (explorer.erase) {
        switchErase();
    }
    askForTheProgramsMask();
}
