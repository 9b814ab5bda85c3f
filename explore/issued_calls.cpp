#include <string>
#include <utility>
#include <vector>

#include "explore/explore.h"
#include "platform/text.h"

// What the explorer issued where it departs from the program, recorded by
// the code that issues it: a whole frame's calls, so that the listing and
// the page's code panel show what ran, not what the state would suggest.

namespace {

std::vector<IssuedCall> issuing;
std::vector<IssuedCall> lastFrame;

}  // namespace

bool operator==(const IssuedCall& a, const IssuedCall& b)
{
    return std::string(a.function) == b.function && a.programs == b.programs &&
           a.placement == b.placement && a.call == b.call;
}

void startIssuing()
{
    issuing.clear();
}

void issued(const char* function, std::string programs, Placement placement, std::string call)
{
    issuing.push_back({function, std::move(programs), placement, std::move(call)});
}

void endIssuing()
{
    lastFrame.swap(issuing);
}

const std::vector<IssuedCall>& issuedCalls()
{
    return lastFrame;
}

std::string stencilFuncCall(Comparison test, int ref, int mask)
{
    return std::string("glStencilFunc(") + comparisonName(test) + ", " + std::to_string(ref) +
           ", " + std::to_string(mask) + ");";
}

std::string maskFuncCall(int ref)
{
    return "glStencilFunc(GL_ALWAYS, " + std::to_string(ref) + ", 1);";
}

std::string stencilOpCall(StencilOp op)
{
    const std::string name = stencilOpRow(op).name;
    return "glStencilOp(" + name + ", " + name + ", " + name + ");";
}

std::string stencilMaskCall(int mask)
{
    return "glStencilMask(" + std::to_string(mask) + ");";
}

std::string maskCellsCall(int passes)
{
    if (passes == 1) {
        return "drawMaskCells();";
    }
    return "for (int pass = 0; pass < " + std::to_string(passes) + "; ++pass) { drawMaskCells(); }";
}

std::string issuedNote(const IssuedCall& call)
{
    if (call.placement == Placement::instead) {
        return fill(tr("listing", "// the program's: {call}"), {{"call", call.programs}});
    }
    return tr("listing", "// the explorer's own: the program makes no such call");
}
