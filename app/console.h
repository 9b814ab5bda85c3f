#pragma once

// Makes standard output and standard error reach the console the program was
// started from, where the system gives a windowed program none (Windows);
// handles that are already valid (a redirection) stay. Does nothing when
// there is no such console, as after a double-click, and nothing elsewhere.
void useParentConsole();
