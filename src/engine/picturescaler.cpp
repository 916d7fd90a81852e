// The picture goes through libswscale as planar G, B, R (8 bits, or 16 bits
// of linear light), so no colour conversion or chroma subsampling happens
// inside the scaler: each colour plane is filtered on its own.
#include "engine/picturescaler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace lumvo::engine {

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

namespace {

// Frees the scaler context on every return path of scalePlanes.
struct ScalerDeleter {
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};
using Scaler = std::unique_ptr<SwsContext, ScalerDeleter>;

// The plane order of AV_PIX_FMT_GBRP: green, blue, red; the channel of each
// plane in an RGB888 pixel.
constexpr std::array<int, 3> kChannelOfPlane = {1, 2, 0};

// Three tightly packed planes of width times height samples, row after row with no padding, in
// AV_PIX_FMT_GBRP order.
template <typename Sample>
struct Planes {
    int width = 0;
    int height = 0;
    std::array<std::vector<Sample>, 3> samples;

    Planes(int w, int h)
        : width(w)
        , height(h)
    {
        for (std::vector<Sample>& plane : samples)
            plane.resize(std::size_t(w) * std::size_t(h));
    }
    // The fourth pointer is null because libswscale takes arrays of four planes.
    std::array<const std::uint8_t*, 4> readPointers() const
    {
        return {reinterpret_cast<const std::uint8_t*>(samples[0].data()),
                reinterpret_cast<const std::uint8_t*>(samples[1].data()),
                reinterpret_cast<const std::uint8_t*>(samples[2].data()), nullptr};
    }
    std::array<std::uint8_t*, 4> writePointers()
    {
        return {reinterpret_cast<std::uint8_t*>(samples[0].data()), reinterpret_cast<std::uint8_t*>(samples[1].data()),
                reinterpret_cast<std::uint8_t*>(samples[2].data()), nullptr};
    }
    std::array<int, 4> strides() const
    {
        // Strides are in bytes, e.g. a width of 100 gives 100 for 8-bit and 200 for 16-bit
        // samples.
        const int stride = width * int(sizeof(Sample));
        return {stride, stride, stride, 0};
    }
};

// sRGB's transfer curve, both ways, as tables: 256 stored values to 16-bit
// linear light, and 16-bit linear light back to stored values.
struct TransferTables {
    // One entry per stored value in toLinear and one per 16-bit level in toEncoded (65536 bytes).
    std::array<std::uint16_t, 256> toLinear{};
    std::vector<std::uint8_t> toEncoded = std::vector<std::uint8_t>(65536);

    TransferTables()
    {
        for (int value = 0; value < 256; ++value) {
            const double encoded = value / 255.0;
            // The sRGB curve: linear below 0.04045, a 2.4 power above, e.g. 1 becomes about 20 of
            // 65535 and 0 stays 0, which is why linear light needs 16 bits.
            const double linear = encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
            toLinear[std::size_t(value)] = std::uint16_t(std::lround(linear * 65535.0));
        }
        for (int value = 0; value < 65536; ++value) {
            const double linear = value / 65535.0;
            const double encoded = linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
            // The clamp keeps rounding inside 0..255, so 65535 maps to exactly 255.
            toEncoded[std::size_t(value)] = std::uint8_t(std::lround(std::clamp(encoded, 0.0, 1.0) * 255.0));
        }
    }
};

const TransferTables& transferTables()
{
    // Built once, on first use, and shared by every later call.
    static const TransferTables tables;
    return tables;
}

template <typename Sample, typename ToSample>
Planes<Sample> splitPlanes(const QImage& rgb, const QRect& source, ToSample toSample)
{
    Planes<Sample> planes(source.width(), source.height());
    for (int y = 0; y < source.height(); ++y) {
        // Each pixel takes 3 bytes, so the part's left edge starts at left*3 in its scan line;
        // going through scan lines skips QImage's row padding.
        const std::uint8_t* pixel = rgb.constScanLine(source.top() + y) + std::size_t(source.left()) * 3;
        const std::size_t row = std::size_t(y) * std::size_t(source.width());
        for (int x = 0; x < source.width(); ++x, pixel += 3)
            for (std::size_t plane = 0; plane < 3; ++plane)
                planes.samples[plane][row + std::size_t(x)] = toSample(pixel[kChannelOfPlane[plane]]);
    }
    return planes;
}

template <typename Sample, typename ToByte>
QImage joinPlanes(const Planes<Sample>& planes, ToByte toByte)
{
    QImage rgb(planes.width, planes.height, QImage::Format_RGB888);
    for (int y = 0; y < planes.height; ++y) {
        // Written through scanLine because QImage rows may be longer than width*3.
        std::uint8_t* pixel = rgb.scanLine(y);
        const std::size_t row = std::size_t(y) * std::size_t(planes.width);
        for (int x = 0; x < planes.width; ++x, pixel += 3)
            for (std::size_t plane = 0; plane < 3; ++plane)
                pixel[kChannelOfPlane[plane]] = toByte(planes.samples[plane][row + std::size_t(x)]);
    }
    return rgb;
}

template <typename Sample>
bool scalePlanes(const Planes<Sample>& from, Planes<Sample>& to, AVPixelFormat format)
{
    // Lanczos with its default three lobes; accurate rounding keeps flat
    // areas exactly flat (black borders stay 0).
    Scaler scaler(sws_getContext(from.width, from.height, format, to.width, to.height, format,
                                 SWS_LANCZOS | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT | SWS_FULL_CHR_H_INP, nullptr,
                                 nullptr, nullptr));
    if (!scaler)
        return false;
    const auto sourcePlanes = from.readPointers();
    const auto sourceStrides = from.strides();
    const auto targetPlanes = to.writePointers();
    const auto targetStrides = to.strides();
    // Succeeds only when every target row was written.
    return sws_scale(scaler.get(), sourcePlanes.data(), sourceStrides.data(), 0, from.height, targetPlanes.data(),
                     targetStrides.data()) == to.height;
}

}  // namespace

QImage resamplePicture(const QImage& picture, const QRect& source, const QSize& size, ResampleLight light)
{
    // The source rectangle is clipped to the picture; an empty overlap or an empty target size
    // gives a null image.
    const QRect part = source.intersected(picture.rect());
    if (part.isEmpty() || size.isEmpty())
        return {};
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    // Encoded filters the stored values directly; the other path filters linear light, converting
    // each sample through the tables both ways.
    if (light == ResampleLight::Encoded) {
        const Planes<std::uint8_t> from = splitPlanes<std::uint8_t>(rgb, part, [](std::uint8_t v) { return v; });
        Planes<std::uint8_t> to(size.width(), size.height());
        if (!scalePlanes(from, to, AV_PIX_FMT_GBRP))
            return {};
        return joinPlanes(to, [](std::uint8_t v) { return v; });
    }
    const TransferTables& tables = transferTables();
    const Planes<std::uint16_t> from =
        splitPlanes<std::uint16_t>(rgb, part, [&tables](std::uint8_t v) { return tables.toLinear[v]; });
    Planes<std::uint16_t> to(size.width(), size.height());
    if (!scalePlanes(from, to, AV_PIX_FMT_GBRP16))
        return {};
    // The 16-bit results go back through the 65536-entry table, one lookup per sample.
    return joinPlanes(to, [&tables](std::uint16_t v) { return tables.toEncoded[v]; });
}

}  // namespace lumvo::engine
