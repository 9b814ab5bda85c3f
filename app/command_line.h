#pragma once

// The command line, answered before the toolkit starts, so that no answer
// opens a window or needs a display. Its words are taken in order: `--help`
// prints how to use it and `--version` prints "stencil-demo VERSION", each on
// standard output (status 0); `--explore` and the toolkit's own options
// (those glutInit takes out of argv, with the value of `-display` and
// `-geometry`) are let through; any other word is refused on standard error
// (status 2). Returns that status, or -1 when the program is to start.
int answerCommandLine(int argc, char** argv);
