// How close a decoded logo comes to the picture that was encoded: the PSNR
// of the luma (Y') plane, the figure the fitting and the result preview show.
// It is measured as the ffmpeg program's psnr filter measures it
// (`ffmpeg -i logo.mpg -i picture.ppm -lavfi psnr`, its "y" figure): the
// decoder's own luma plane against the picture converted to Y'CbCr by
// libswscale, as ffmpeg converts it automatically for the filter.
#pragma once

#include "engine/stilldecoder.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace lumvo::engine {

struct PictureQuality {
    // Luma PSNR in dB; +infinity when the two pictures are the same (ffmpeg
    // says "inf"). Only meaningful when measured().
    double lumaPsnr = 0.0;
    // Empty when measured; otherwise why not (the stream does not decode,
    // the sizes differ, the picture is null).
    QString reason;
    bool measured() const { return reason.isEmpty(); }
};

// The Y' plane of picture (any QImage format; alpha is ignored) in ITU-R
// BT.601 studio range, packed row after row; empty for a null picture.
QByteArray studioLumaOf(const QImage& picture);

// PSNR of the decoded planes' luma against the picture, which must have the
// decoded size.
PictureQuality lumaQuality(const DecodedPlanes& decoded, const QImage& picture);

// Decodes the stream's first picture and measures it against the picture.
PictureQuality logoQuality(QByteArrayView stream, const QImage& picture);

}  // namespace lumvo::engine
