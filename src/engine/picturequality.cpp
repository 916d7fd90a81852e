// The picture's luma comes from libswscale with the same conversion the
// ffmpeg program inserts in front of its psnr filter, so our figure and an
// independent ffmpeg measurement of the same files agree to rounding.
#include "engine/picturequality.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace lumvo::engine {

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

namespace {

// Lets the unique_ptr free the scaler context on every return path.
struct ScalerFree {
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};

}  // namespace

QByteArray studioLumaOf(const QImage& picture)
{
    if (picture.isNull())
        return {};
    // Packed 24-bit RGB matches the scaler's AV_PIX_FMT_RGB24 source; any alpha is dropped here.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const int width = rgb.width();
    const int height = rgb.height();
    // Same size in and out: only the colour conversion runs, and only the luma plane is kept.
    std::unique_ptr<SwsContext, ScalerFree> scaler(sws_getContext(
        width, height, AV_PIX_FMT_RGB24, width, height, AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!scaler)
        return {};
    // libswscale may write whole groups of pixels past a row's end, so the
    // planes get rows of whole macroblocks and the luma is cut out afterwards.
    const int stride = (width + 31) / 32 * 32;
    // Chroma planes are half the stride wide and rounded up in height, e.g. width 100 and height
    // 75 give stride 128, chroma stride 64 and 38 chroma rows.
    const int chromaStride = stride / 2;
    const int chromaHeight = (height + 1) / 2;
    QByteArray luma(qsizetype(stride) * height, '\0');
    QByteArray blue(qsizetype(chromaStride) * chromaHeight, '\0');
    QByteArray red(qsizetype(chromaStride) * chromaHeight, '\0');
    std::uint8_t* const planes[4] = {reinterpret_cast<std::uint8_t*>(luma.data()),
                                     reinterpret_cast<std::uint8_t*>(blue.data()),
                                     reinterpret_cast<std::uint8_t*>(red.data()), nullptr};
    const int strides[4] = {stride, chromaStride, chromaStride, 0};
    const std::uint8_t* const source[4] = {rgb.constBits(), nullptr, nullptr, nullptr};
    const int sourceStrides[4] = {int(rgb.bytesPerLine()), 0, 0, 0};
    // Any row count other than the full height is a failure, and the empty result is caught by the
    // size check in lumaQuality.
    if (sws_scale(scaler.get(), source, sourceStrides, 0, height, planes, strides) != height)
        return {};
    // A width that is a multiple of 32 already has contiguous rows.
    if (stride == width)
        return luma;
    // Each row is cut out of its padded row, e.g. width 100: row r is copied from offset r*128 to
    // r*100.
    QByteArray packed(qsizetype(width) * height, Qt::Uninitialized);
    for (int row = 0; row < height; ++row)
        std::copy_n(luma.constData() + qsizetype(row) * stride, width, packed.data() + qsizetype(row) * width);
    return packed;
}

PictureQuality lumaQuality(const DecodedPlanes& decoded, const QImage& picture)
{
    PictureQuality quality;
    if (decoded.isNull()) {
        quality.reason = QStringLiteral("There is no decoded picture to measure.");
        return quality;
    }
    // Sizes are compared before converting, so the reason can name both sizes.
    if (picture.isNull() || picture.width() != decoded.width || picture.height() != decoded.height) {
        quality.reason = QStringLiteral("The picture is %1 x %2 pixels, the decoded logo %3 x %4.")
                             .arg(picture.width())
                             .arg(picture.height())
                             .arg(decoded.width)
                             .arg(decoded.height);
        return quality;
    }
    const QByteArray reference = studioLumaOf(picture);
    // An empty reference from a failed conversion, or a decoded luma not packed as width times
    // height, fails here.
    if (reference.size() != decoded.luma.size()) {
        quality.reason = QStringLiteral("The picture could not be converted to Y'CbCr.");
        return quality;
    }
    double squaredErrors = 0.0;
    // Each squared difference is at most 65025, summed in a double so large pictures cannot
    // overflow.
    for (qsizetype index = 0; index < reference.size(); ++index) {
        const int difference = int(std::uint8_t(reference[index])) - int(std::uint8_t(decoded.luma[index]));
        squaredErrors += double(difference * difference);
    }
    const double meanSquaredError = squaredErrors / double(reference.size());
    // Identical planes give infinity; a mean squared error of 1 gives 10 log10(65025), about 48.13
    // dB.
    quality.lumaPsnr = meanSquaredError == 0.0 ? std::numeric_limits<double>::infinity()
                                               : 10.0 * std::log10(255.0 * 255.0 / meanSquaredError);
    return quality;
}

PictureQuality logoQuality(QByteArrayView stream, const QImage& picture)
{
    // A stream that does not decode passes the decoder's own reason on.
    const DecodedStill decoded = decodeFirstPicture(stream);
    if (!decoded.decoded()) {
        PictureQuality quality;
        quality.reason = decoded.reason;
        return quality;
    }
    return lumaQuality(decoded.planes, picture);
}

}  // namespace lumvo::engine
