// SSIM after Wang, Bovik, Sheikh and Simoncelli with uniform 8 x 8 windows
// that overlap by half, as video tools commonly compute it: cheap enough to
// run on every softened stream (each 4 x 4 block's sums are shared by the
// windows over it), and close to what ffmpeg's ssim filter reports for the
// same planes.
#include "codec/lumaquality.h"

#include "codec/colourconversion.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace lumvo::codec {
namespace {

constexpr int kWindow = 8;
constexpr int kWindowStep = 4;
static_assert(kWindow == 2 * kWindowStep, "a window is two blocks of sums across and down");
constexpr double kPeak = 255.0;
constexpr double kLuminanceConstant = (0.01 * kPeak) * (0.01 * kPeak);
constexpr double kContrastConstant = (0.03 * kPeak) * (0.03 * kPeak);

// The sums a window's SSIM needs: of each plane's samples, of their
// squares (both planes together) and of their products.
struct Sums {
    std::int64_t first = 0;
    std::int64_t second = 0;
    std::int64_t squares = 0;
    std::int64_t products = 0;
    Sums& operator+=(const Sums& other)
    {
        first += other.first;
        second += other.second;
        squares += other.squares;
        products += other.products;
        return *this;
    }
};

Sums sumsOf(const std::vector<std::uint8_t>& first, const std::vector<std::uint8_t>& second, int stride, int left,
            int top, int width, int height)
{
    Sums sums;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) {
            const std::int64_t a = first[static_cast<std::size_t>(y) * stride + x];
            const std::int64_t b = second[static_cast<std::size_t>(y) * stride + x];
            sums.first += a;
            sums.second += b;
            sums.squares += a * a + b * b;
            sums.products += a * b;
        }
    return sums;
}

// SSIM of one window of `count` samples from its sums; the variances use n - 1.
double windowSimilarity(const Sums& sums, int count)
{
    const double n = count;
    const double meanFirst = static_cast<double>(sums.first) / n;
    const double meanSecond = static_cast<double>(sums.second) / n;
    const double correction = count > 1 ? n / (n - 1) : 1.0;
    const double variances =
        (static_cast<double>(sums.squares) / n - meanFirst * meanFirst - meanSecond * meanSecond) * correction;
    const double covariance = (static_cast<double>(sums.products) / n - meanFirst * meanSecond) * correction;
    return (2 * meanFirst * meanSecond + kLuminanceConstant) * (2 * covariance + kContrastConstant) /
           ((meanFirst * meanFirst + meanSecond * meanSecond + kLuminanceConstant) * (variances + kContrastConstant));
}

}  // namespace

std::vector<std::uint8_t> originalLuma(const RgbPicture& picture)
{
    std::vector<std::uint8_t> luma(static_cast<std::size_t>(picture.width) * picture.height);
    MacroblockPlanes planes;
    for (int row = 0; row * 16 < picture.height; ++row) {
        convertMacroblockRow(picture, row, planes);
        for (int line = 0; line < 16 && row * 16 + line < picture.height; ++line)
            for (int x = 0; x < picture.width; ++x) {
                // Stored minus 128.
                const float sample = planes.luma[static_cast<std::size_t>(line) * planes.lumaStride + x] + 128.0f;
                luma[static_cast<std::size_t>(row * 16 + line) * picture.width + x] =
                    static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(sample)), 0, 255));
            }
    }
    return luma;
}

double structuralSimilarity(const std::vector<std::uint8_t>& first, const std::vector<std::uint8_t>& second, int width,
                            int height)
{
    assert(first.size() == static_cast<std::size_t>(width) * height && second.size() == first.size());
    if (width < kWindow || height < kWindow)
        return windowSimilarity(sumsOf(first, second, width, 0, 0, width, height), width * height);
    // Each window is four blocks of kWindowStep x kWindowStep samples, each
    // block shared by up to four windows: the blocks' sums first.
    const int across = width / kWindowStep;
    const int down = height / kWindowStep;
    std::vector<Sums> blocks(static_cast<std::size_t>(across) * down);
    for (int row = 0; row < down; ++row)
        for (int column = 0; column < across; ++column)
            blocks[static_cast<std::size_t>(row) * across + column] =
                sumsOf(first, second, width, column * kWindowStep, row * kWindowStep, kWindowStep, kWindowStep);
    double sum = 0;
    for (int row = 0; row + 1 < down; ++row)
        for (int column = 0; column + 1 < across; ++column) {
            const std::size_t at = static_cast<std::size_t>(row) * across + column;
            Sums sums = blocks[at];
            sums += blocks[at + 1];
            sums += blocks[at + static_cast<std::size_t>(across)];
            sums += blocks[at + static_cast<std::size_t>(across) + 1];
            sum += windowSimilarity(sums, kWindow * kWindow);
        }
    return sum / (static_cast<double>(across - 1) * (down - 1));
}

LumaQuality measureLumaQuality(const std::vector<RgbPicture>& originals,
                               const std::vector<std::vector<std::uint8_t>>& decoded)
{
    assert(originals.size() == decoded.size() && !originals.empty());
    double squaredError = 0;
    double similarity = 0;
    std::size_t samples = 0;
    for (std::size_t index = 0; index < originals.size(); ++index) {
        const RgbPicture& picture = originals[index];
        const std::vector<std::uint8_t> original = originalLuma(picture);
        for (std::size_t at = 0; at < original.size(); ++at) {
            const double difference = static_cast<double>(original[at]) - decoded[index][at];
            squaredError += difference * difference;
        }
        samples += original.size();
        similarity += structuralSimilarity(original, decoded[index], picture.width, picture.height);
    }
    LumaQuality quality;
    quality.psnr =
        squaredError == 0 ? 99.0 : 10.0 * std::log10(kPeak * kPeak * static_cast<double>(samples) / squaredError);
    quality.ssim = similarity / static_cast<double>(originals.size());
    return quality;
}

}  // namespace lumvo::codec
