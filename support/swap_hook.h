#pragma once

// For programs linked with this library: every glutSwapBuffers, the scene's
// own included, first calls the hook (which may read the back buffer before
// the swap discards it), then swaps. The library links with
// -Wl,--wrap=glutSwapBuffers for them.
using SwapHook = void (*)();
void setSwapHook(SwapHook hook);

// The swap itself, without the hook.
void swapWithoutHook();
