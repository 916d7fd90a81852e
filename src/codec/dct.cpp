// The reference DCT is the direct formula; the fast one is the
// Arai-Agui-Nakajima factorisation (5 multiplies per 8-point pass) applied to
// rows, then columns, in single-precision float.
#include "codec/dct.h"

#include <cmath>

namespace lumvo::codec {

std::array<double, 64> referenceForwardDct(const SampleBlock& samples)
{
    const double pi = std::acos(-1.0);
    // Row k = 0 carries the extra sqrt(0.5), so basis[0][n] is about 0.354; a flat block of 10s
    // then sums to 64 * 0.125 * 10 = 80, which is 8 times the mean, the relation intraDcMean
    // relies on.
    double basis[8][8];  // basis[k][n] = C(k)/2 * cos((2n+1) k pi / 16)
    for (int k = 0; k < 8; ++k)
        for (int n = 0; n < 8; ++n)
            basis[k][n] = (k == 0 ? std::sqrt(0.5) : 1.0) * 0.5 * std::cos((2 * n + 1) * k * pi / 16.0);

    std::array<double, 64> output{};
    for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u) {
            // Each of the 64 outputs is a full 64-term sum in double, 4096 products in all, which
            // keeps the reference as exact as possible.
            double sum = 0.0;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    sum += basis[v][y] * basis[u][x] * samples[y * 8 + x];
            // Stored as v * 8 + u, the same layout the fast transform and the quantiser's
            // multipliers use.
            output[v * 8 + u] = sum;
        }
    return output;
}

namespace {

// basis[k][n] = C(k)/2 * cos((2n+1) k pi / 16), in float.
struct InverseBasis {
    float value[8][8];
    InverseBasis()
    {
        const double pi = std::acos(-1.0);
        for (int k = 0; k < 8; ++k)
            for (int n = 0; n < 8; ++n)
                value[k][n] =
                    static_cast<float>((k == 0 ? std::sqrt(0.5) : 1.0) * 0.5 * std::cos((2 * n + 1) * k * pi / 16.0));
    }
};

}  // namespace

SampleBlock inverseDct(const SampleBlock& coefficients)
{
    // The table is built once, on the first call, and reused by every later call.
    static const InverseBasis basis;
    // Rows first: each row of frequencies v becomes a row of samples x.
    SampleBlock rows{};
    // Summing over u with basis[u][x] applies the transposed forward basis, which is the inverse
    // for this orthonormal DCT; the result keeps the v * 8 + x layout.
    for (int v = 0; v < 8; ++v)
        for (int x = 0; x < 8; ++x) {
            float sum = 0.0f;
            for (int u = 0; u < 8; ++u)
                sum += basis.value[u][x] * coefficients[static_cast<std::size_t>(v * 8 + u)];
            rows[static_cast<std::size_t>(v * 8 + x)] = sum;
        }
    SampleBlock samples{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            float sum = 0.0f;
            // The second pass walks rows at stride 8 to combine, for each column x, the eight
            // partial results across v.
            for (int v = 0; v < 8; ++v)
                sum += basis.value[v][y] * rows[static_cast<std::size_t>(v * 8 + x)];
            samples[static_cast<std::size_t>(y * 8 + x)] = sum;
        }
    return samples;
}

namespace {

// One 8-point AAN pass over values spaced `step` apart.
inline void aanPass(float* d, int step)
{
    // All eight inputs are read into locals before any write, so the outputs can overwrite d in
    // place.
    const float tmp0 = d[0 * step] + d[7 * step];
    const float tmp7 = d[0 * step] - d[7 * step];
    const float tmp1 = d[1 * step] + d[6 * step];
    const float tmp6 = d[1 * step] - d[6 * step];
    const float tmp2 = d[2 * step] + d[5 * step];
    const float tmp5 = d[2 * step] - d[5 * step];
    const float tmp3 = d[3 * step] + d[4 * step];
    const float tmp4 = d[3 * step] - d[4 * step];

    // Even part.
    const float even10 = tmp0 + tmp3;
    const float even13 = tmp0 - tmp3;
    const float even11 = tmp1 + tmp2;
    const float even12 = tmp1 - tmp2;
    // Outputs are unnormalised: eight 10s give d[0] = 80 in one pass and 640 after both passes,
    // the 8 * s(0) * s(0) factor fastDctScale(0) reports.
    d[0 * step] = even10 + even11;
    d[4 * step] = even10 - even11;
    const float rotated = (even12 + even13) * 0.707106781f;
    d[2 * step] = even13 + rotated;
    d[6 * step] = even13 - rotated;

    // Odd part.
    const float odd10 = tmp4 + tmp5;
    const float odd11 = tmp5 + tmp6;
    const float odd12 = tmp6 + tmp7;
    const float z5 = (odd10 - odd12) * 0.382683433f;
    const float z2 = 0.541196100f * odd10 + z5;
    const float z4 = 1.306562965f * odd12 + z5;
    const float z3 = odd11 * 0.707106781f;
    const float z11 = tmp7 + z3;
    const float z13 = tmp7 - z3;
    d[5 * step] = z13 + z2;
    d[3 * step] = z13 - z2;
    d[1 * step] = z11 + z4;
    d[7 * step] = z11 - z4;
}

}  // namespace

void fastForwardDct(SampleBlock& block)
{
    // Rows use contiguous values at stride 1, then columns at stride 8; both passes are needed for
    // the two-axis scale in the header.
    for (int row = 0; row < 8; ++row)
        aanPass(block.data() + row * 8, 1);
    for (int column = 0; column < 8; ++column)
        aanPass(block.data() + column, 8);
}

}  // namespace lumvo::codec
