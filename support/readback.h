#pragma once

#include <vector>

#include "support/picture.h"

// What the current window's buffers hold, read back before the swap that
// would discard them, bottom row first as GL reads it.

// The colour buffer about to be shown, the whole window.
Picture readPicture();
// The stencil buffer.
std::vector<unsigned char> readStencil(int width, int height);
// The depth buffer, 0 near to 1 far.
std::vector<float> readDepth(int width, int height);
