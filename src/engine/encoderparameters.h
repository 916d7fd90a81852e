// The encoder's parameter file: I-frames only, one frame per group of
// pictures and one slice per frame, from Lumvo.PPM to Lumvo.mpg, with the
// picture size and the I-frame quantiser scale filled in. Keys of our own
// (exact-budget fitting and softening, the stock logo's header values)
// follow the 21 specified lines only when asked for; without them the file
// is unchanged.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

namespace lumvo::engine {

// Sequence header values and structure copied from the stock logo.
struct StreamHeaderCopy {
    int aspectRatioCode = 1;             // ASPECT_RATIO_CODE: pel_aspect_ratio, 1..14
    int frameRateCode = 5;               // FRAME_RATE_CODE: picture_rate, 1..8
    int bitRate = 0x3FFFF;               // BIT_RATE: bit_rate, 1..262143 (262143 = variable)
    int vbvBufferSize = 0;               // VBV_BUFFER_SIZE: vbv_buffer_size, 0..1023
    bool constrainedParameters = false;  // CONSTRAINED_PARAMETERS: constrained_parameter_flag
    int slicesPerRow = 0;                // SLICES_PER_ROW; 0: not written (one slice per frame stays)
    bool groupOfPicturesHeader = true;   // GOP_HEADER

    friend bool operator==(const StreamHeaderCopy&, const StreamHeaderCopy&) = default;
};

// The keys of our own for one encoder run; all empty: none is written.
struct EncoderExtras {
    qsizetype targetBytes = 0;  // TARGET_BYTES; 0: not written
    int minimumScale = 0;       // MIN_IQSCALE (with TARGET_BYTES only); 0: not written
    std::optional<StreamHeaderCopy> header;
    // SOFTEN_TO_FIT 1 (with TARGET_BYTES only): soften the picture when even
    // the coarsest scale is too long; false: not written.
    bool softenToFit = false;

    bool empty() const { return targetBytes <= 0 && minimumScale <= 0 && !header; }
};

// The 21 lines of the parameter file, each ending in CR LF, followed by the
// lines of `extras` (one "KEY value" line each, also ending in CR LF).
QByteArray encoderParametersText(int width, int height, int scale, const EncoderExtras& extras = {});

// Writes D/Mpgcfg.ini atomically for the picture at picturePath (its size
// from pictureSize) and the scale. A picture whose size cannot be read gets
// "0x0": the file is still replaced, so no stale size of an earlier picture
// survives, and the encoder takes the real size from the PPM header anyway.
// Returns whether the file was written.
bool writeEncoderParameters(const QString& programDirectory, const QString& picturePath, int scale);

// The same for a converted picture of a known size, with keys of our own.
bool writeEncoderParameters(const QString& programDirectory, const QSize& pictureSize, int scale,
                            const EncoderExtras& extras);

}  // namespace lumvo::engine
