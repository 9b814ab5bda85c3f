#include <cstdio>
#include <string>

#include "explore/explore.h"

void printLine(const std::string& line)
{
    // At once, not when the buffer fills: the learner reads it beside the
    // picture it belongs to (a pipe or a file buffers standard output whole).
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}
