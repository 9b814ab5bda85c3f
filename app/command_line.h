#pragma once

// The program's own options, answered before the toolkit starts, so that none
// opens a window or needs a display, taken in order: `--help` prints how to
// use it and `--version` prints "stencil-demo VERSION", each on standard
// output (status 0); any other word that starts with `--` but `--explore` is
// refused on standard error (status 2). Returns that status, or -1 when the
// program is to start; single-dash words are left for glutInit.
int answerCommandLine(int argc, char** argv);
