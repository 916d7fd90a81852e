// Decoding the first picture of an MPEG-1 video stream, such as a firmware's
// boot logo, into an RGB image for previews and checks, together with the
// stream's facts. Any bytes may come in: garbage, a cut stream or nothing
// give a reason, never a crash or a wait.
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

#include "engine/streamfacts.h"

namespace lumvo::engine {

enum class StillDecodingStatus {
    Decoded,         // picture and facts are set
    NotMpeg1Stream,  // the bytes are no MPEG-1 video stream (empty, no sequence header, forbidden values, MPEG-2)
    Truncated,       // the stream ends inside a header, or inside the first picture's coded data
    NoPicture,       // the stream's headers read, but it holds no picture the decoder could give
    DecoderError,    // the decoder refused the stream or could not be set up
};

// The decoded picture as the decoder gives it: Y'CbCr 4:2:0, each plane
// packed row after row without padding. Measurements (PSNR) use these, so
// no colour conversion stands between the stream and the figure.
struct DecodedPlanes {
    int width = 0;              // of the luma plane, the picture's coded size
    int height = 0;             //
    QByteArray luma;            // width x height
    QByteArray blueDifference;  // ((width + 1) / 2) x ((height + 1) / 2)
    QByteArray redDifference;   // same size as blueDifference
    bool isNull() const { return luma.isEmpty(); }
};

struct DecodedStill {
    StillDecodingStatus status = StillDecodingStatus::NotMpeg1Stream;
    // The first picture in QImage::Format_RGB888 at the coded size
    // (horizontal_size x vertical_size); null unless Decoded.
    QImage picture;
    // The same picture before the conversion to RGB; null unless Decoded.
    DecodedPlanes planes;
    // The stream's facts; set for every status but NotMpeg1Stream and a
    // Truncated header (readStreamFacts refused the bytes then).
    StreamFacts facts;
    // A sentence for the user on why there is no picture; empty for Decoded.
    QString reason;
    bool decoded() const { return status == StillDecodingStatus::Decoded; }
};

// Reads the stream's facts, then decodes its first picture with libavcodec's
// MPEG-1 video decoder and converts it from Y'CbCr 4:2:0 to RGB (ITU-R
// BT.601 studio range, as MPEG-1 pictures are coded). A picture the decoder
// had to conceal parts of (its data ends early or is damaged) is not given
// out: Truncated when the stream lacks its end code, DecoderError otherwise.
// Each call has a decoder of its own, so calls may run on several threads
// at once.
DecodedStill decodeFirstPicture(QByteArrayView stream);

}  // namespace lumvo::engine
