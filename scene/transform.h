#pragma once

#include <array>

// A GL matrix (16 floats, column-major, as glGetFloatv gives it) times a
// column vector, summed in the order GL sums it, in the vector's precision.
// The scene draws through GL alone; this is for what reads GL's matrices
// back (the explorer) or keeps them itself (the web layer).
template <typename Scalar>
std::array<Scalar, 4> transformed(const float* matrix, const std::array<Scalar, 4>& vector)
{
    std::array<Scalar, 4> out{};
    for (int row = 0; row < 4; ++row) {
        out[row] = matrix[row] * vector[0] + matrix[4 + row] * vector[1] +
                   matrix[8 + row] * vector[2] + matrix[12 + row] * vector[3];
    }
    return out;
}
