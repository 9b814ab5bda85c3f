/*
 * Runs one global hook, if set, ahead of each wrapped buffer swap; a hook that swaps must use
 * swapWithoutHook, since glutSwapBuffers would enter the hook again.
 */
#include "support/swap_hook.h"

namespace {

SwapHook hook = nullptr;

}  // namespace

void setSwapHook(SwapHook newHook)
{
    hook = newHook;
}

// The linker's --wrap option fixes these names.
// NOLINTBEGIN(bugprone-reserved-identifier,readability-identifier-naming)
extern "C" void __real_glutSwapBuffers();

extern "C" void __wrap_glutSwapBuffers()
{
    if (hook != nullptr) {
        hook();
    }
    __real_glutSwapBuffers();
}
// NOLINTEND(bugprone-reserved-identifier,readability-identifier-naming)

void swapWithoutHook()
{
    __real_glutSwapBuffers();
}
