#pragma once

// Gives this test process an X server of its own (the support library's
// private display), so that test processes run side by side without sharing
// a screen; not when it only lists its tests, nor in a death test's re-run of
// the binary, which draws on its parent's. On Windows the process runs under
// an emulator that was given a server (with-display) and does
// nothing here. False if the server did not start.
bool ownDisplayForTests();
