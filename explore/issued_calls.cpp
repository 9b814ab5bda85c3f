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

std::string issuedNote(const IssuedCall& call)
{
    if (call.placement == Placement::instead) {
        return fill(tr("listing", "// the program's: {call}"), {{"call", call.programs}});
    }
    return tr("listing", "// the explorer's own: the program makes no such call");
}
