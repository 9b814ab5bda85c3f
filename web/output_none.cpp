#include <string>

#include "explore/explore.h"

// A page's standard output is the browser's console, which a learner does not
// read: the page's controls name the calls the explorer changed, and its
// code panel shows each step's lines, instead.
void printLine(const std::string& /*line*/) {}
void printStep(int /*step*/) {}
