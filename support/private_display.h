#pragma once

// Starts an X server of this process's own (Xvfb, 1280 x 1024 at 24 bits) on
// a display number the server picks itself (-displayfd), so that any number
// of processes can each have one at the same time, and points DISPLAY at
// it. The server ends when the process does, however it ends: only after
// the process's own X connections are gone.
// False, with a line on stderr, if it did not start.
bool startPrivateDisplay();

// Ends the server now; DISPLAY is left unset.
void stopPrivateDisplay();

// The server's process id, -1 when there is none.
int privateDisplayServer();
