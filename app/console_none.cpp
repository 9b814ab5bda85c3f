/*
 * Does nothing when called, so callers need no platform check.
 */
#include "app/console.h"

void useParentConsole() {}
