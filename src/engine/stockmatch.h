// Fitting a picture into the frame of a firmware's stock logo: the player was
// built for that size, so a new logo is made at exactly that size. The
// picture is placed as the TV shows the frame (its pixels need not be square),
// so a circle in the picture stays round on the screen.
#pragma once

#include "engine/encoderparameters.h"
#include "engine/streamfacts.h"

#include <QImage>
#include <QRect>
#include <QSize>

namespace lumvo::engine {

// How a picture of another shape than the frame fills it.
enum class StockFit {
    KeepProportions,  // the whole picture, centred, with black borders beside or above and below it
    FillAndCrop,      // the frame filled, the picture's overhanging edges cut off
    Stretch,          // the whole picture stretched to the frame, its shape changed
};

// The stock logo's frame: its size in pixels and the shape of its pixels.
struct StockFrame {
    QSize size;
    double pelHeightOverWidth = 1.0;  // a pixel's height over its width on the TV

    bool valid() const { return !size.isEmpty() && pelHeightOverWidth > 0; }
};

// The frame of a stock logo's sequence header.
StockFrame stockFrameOf(const SequenceHeaderFacts& sequence);

// Which part of the picture goes to which part of the frame (both in pixels).
struct StockPlacement {
    QRect source;  // inside the picture
    QRect target;  // inside the frame; the rest of the frame is black
};

// The placement of a picture of `picture` pixels (square pixels) in the frame.
StockPlacement placeInStockFrame(const QSize& picture, const StockFrame& frame, StockFit fit);

// The picture at the frame's size: taken pixel for pixel when it already has
// that size (it was made for the frame), else resampled into its placement
// over black. RGB888; a null image when the picture or the frame is empty.
QImage matchToStockFrame(const QImage& picture, const StockFrame& frame, StockFit fit);

// The stock logo's header values and slice structure as the encoder's keys
// take them: slices per row only when its slices follow the macroblock rows
// (else the one slice per frame of the specified file stays).
StreamHeaderCopy stockHeaderOf(const StreamFacts& facts);

}  // namespace lumvo::engine
