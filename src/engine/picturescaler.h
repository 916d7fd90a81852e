// Resampling a picture to another size with a Lanczos filter (libswscale),
// for fitting a picture into the frame of a firmware's stock logo. A part of
// the picture can be taken, so cropping costs no extra pass.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

namespace lumvo::engine {

// How the filter treats the sample values.
enum class ResampleLight {
    // On the stored (gamma-encoded) values, as most scalers do: fast, but
    // fine bright-on-dark detail comes out darker than it looks.
    Encoded,
    // On linear light (sRGB decoded to 16 bits, scaled, encoded again): the
    // average brightness of fine detail is kept.
    Linear,
};

// The part `source` of `picture` resampled to `size`, as RGB888; a null image
// when the sizes are empty or the scaler cannot be set up. source is clipped
// to the picture.
QImage resamplePicture(const QImage& picture, const QRect& source, const QSize& size,
                       ResampleLight light = ResampleLight::Linear);

}  // namespace lumvo::engine
