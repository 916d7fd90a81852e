// 8 x 8 forward DCT, two ways: a plain reference that computes the textbook
// formula in double precision, and the fast separable AAN form the encoder
// uses, whose outputs carry a known per-coefficient scale (folded into the
// quantiser). Tests hold the fast one to the reference.
#pragma once

#include <array>

namespace lumvo::codec {

// Blocks are 64 values row by row; in the output, index = v * 8 + u with v
// the vertical and u the horizontal frequency.
using SampleBlock = std::array<float, 64>;

// F(u,v) = 1/4 C(u) C(v) sum f(x,y) cos((2x+1)u pi/16) cos((2y+1)v pi/16),
// C(0) = 1/sqrt(2), C(k) = 1 otherwise.
std::array<double, 64> referenceForwardDct(const SampleBlock& samples);

// The inverse of referenceForwardDct in single precision, as a decoder
// computes it: f(x,y) = sum C(u)/2 C(v)/2 F(u,v) cos((2x+1)u pi/16) cos((2y+1)v pi/16),
// one separable pass over rows, then columns. Used to judge what a decoder
// will show, not to write anything.
SampleBlock inverseDct(const SampleBlock& coefficients);

// AAN forward DCT in place; afterwards block[i] = F[i] * fastDctScale(i).
void fastForwardDct(SampleBlock& block);

// The scale of fastForwardDct's output: 8 * s(v) * s(u), s(0) = 1,
// s(k) = sqrt(2) cos(k pi / 16).
constexpr double fastDctAxisScale(int k)
{
    constexpr double axisScale[8] = {1.0, 1.387039845322148, 1.306562964876377, 1.175875602419359,
                                     1.0, 0.785694958387102, 0.541196100146197, 0.275899379282943};
    return axisScale[k];
}
constexpr double fastDctScale(int index)
{
    return 8.0 * fastDctAxisScale(index / 8) * fastDctAxisScale(index % 8);
}

}  // namespace lumvo::codec
