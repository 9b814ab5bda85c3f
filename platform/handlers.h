#pragma once

// Once the window and its GL context exist: the fixed render state, then the
// scene's handlers, the display handler also as the idle handler. Shared by
// every entry, native or web.
void startScene();
