#pragma once

// The program's own two options, answered before the toolkit starts, so that
// neither opens a window or needs a display: `--help` prints how to use it
// and `--version` prints "stencil-demo VERSION", each on standard output.
// Returns true when it answered one (the program then ends with status 0);
// every other argument is left for glutInit.
bool answerInformationOption(int argc, char** argv);
