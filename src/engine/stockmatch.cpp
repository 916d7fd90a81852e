// The placement works in display units: a frame of W x H pixels of shape
// 1 : p (width : height) shows as W : H * p, while the picture's pixels are
// square. Edges are rounded to whole pixels and the borders split evenly.
#include "engine/stockmatch.h"

#include "engine/picturescaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lumvo::engine {

namespace {

// A length rounded to whole pixels, at least one and at most `limit`.
int wholePixels(double length, int limit)
{
    return std::clamp(int(std::lround(length)), 1, limit);
}

// A span of `length` centred in `whole`.
int centred(int length, int whole)
{
    return (whole - length) / 2;
}

}  // namespace

StockFrame stockFrameOf(const SequenceHeaderFacts& sequence)
{
    return {QSize(sequence.horizontalSize, sequence.verticalSize), pelHeightOverWidth(sequence.pelAspectRatio)};
}

StockPlacement placeInStockFrame(const QSize& picture, const StockFrame& frame, StockFit fit)
{
    const QRect wholePicture(QPoint(0, 0), picture);
    const QRect wholeFrame(QPoint(0, 0), frame.size);
    if (fit == StockFit::Stretch || picture.isEmpty() || !frame.valid())
        return {wholePicture, wholeFrame};
    const double pictureShape = double(picture.width()) / picture.height();
    const double frameShape = double(frame.size.width()) / (frame.size.height() * frame.pelHeightOverWidth);
    if (fit == StockFit::KeepProportions) {
        // The picture's display shape in frame pixels: width = shape * p * height.
        if (pictureShape >= frameShape) {
            const int height =
                wholePixels(frame.size.width() / (pictureShape * frame.pelHeightOverWidth), frame.size.height());
            return {wholePicture, QRect(0, centred(height, frame.size.height()), frame.size.width(), height)};
        }
        const int width =
            wholePixels(pictureShape * frame.pelHeightOverWidth * frame.size.height(), frame.size.width());
        return {wholePicture, QRect(centred(width, frame.size.width()), 0, width, frame.size.height())};
    }
    // Fill and crop: the middle part of the picture that has the frame's display shape.
    if (pictureShape >= frameShape) {
        const int width = wholePixels(picture.height() * frameShape, picture.width());
        return {QRect(centred(width, picture.width()), 0, width, picture.height()), wholeFrame};
    }
    const int height = wholePixels(picture.width() / frameShape, picture.height());
    return {QRect(0, centred(height, picture.height()), picture.width(), height), wholeFrame};
}

QImage matchToStockFrame(const QImage& picture, const StockFrame& frame, StockFit fit)
{
    if (picture.isNull() || !frame.valid())
        return {};
    if (picture.size() == frame.size)
        return picture.convertToFormat(QImage::Format_RGB888);
    const StockPlacement placement = placeInStockFrame(picture.size(), frame, fit);
    const QImage scaled = resamplePicture(picture, placement.source, placement.target.size());
    if (scaled.isNull())
        return {};
    if (placement.target.size() == frame.size)
        return scaled;
    QImage framed(frame.size, QImage::Format_RGB888);
    framed.fill(Qt::black);
    const std::size_t rowBytes = std::size_t(scaled.width()) * 3;
    for (int y = 0; y < scaled.height(); ++y)
        std::memcpy(framed.scanLine(placement.target.top() + y) + std::size_t(placement.target.left()) * 3,
                    scaled.constScanLine(y), rowBytes);
    return framed;
}

StreamHeaderCopy stockHeaderOf(const StreamFacts& facts)
{
    const SequenceHeaderFacts& sequence = facts.sequence;
    StreamHeaderCopy header;
    header.aspectRatioCode = sequence.pelAspectRatio;
    header.frameRateCode = sequence.pictureRate;
    header.bitRate = sequence.bitRate;
    header.vbvBufferSize = sequence.vbvBufferSize;
    header.constrainedParameters = sequence.constrainedParametersFlag;
    header.slicesPerRow = facts.slicesPerMacroblockRow();
    header.groupOfPicturesHeader = facts.hasGroupOfPicturesHeader();
    return header;
}

}  // namespace lumvo::engine
