// Builds and writes the encoder parameter file. Keywords are padded to 19
// characters so every value starts in column 20, as the format's files do.
#include "engine/encoderparameters.h"

#include "engine/filebytes.h"
#include "engine/pictureconverter.h"
#include "engine/programfiles.h"

namespace lumvo::engine {

namespace {

constexpr int kKeywordWidth = 19;

QByteArray setting(const char* keyword, const QByteArray& value)
{
    return QByteArray(keyword).leftJustified(kKeywordWidth, ' ') + value;
}

// One of our own keys: "KEY value", a single space between (some keys are
// longer than the specified column).
QByteArray ownSetting(const char* keyword, qsizetype value)
{
    return QByteArray(keyword) + ' ' + QByteArray::number(value);
}

// Our own keys, after the specified lines: an encoder that reads them finds
// them wherever a keyword line may stand, and the specified part stays as it is.
QByteArray extrasText(const EncoderExtras& extras)
{
    QByteArrayList lines;
    if (extras.targetBytes > 0) {
        lines.append(ownSetting("TARGET_BYTES", extras.targetBytes));
        if (extras.minimumScale > 0)
            lines.append(ownSetting("MIN_IQSCALE", extras.minimumScale));
        if (extras.softenToFit)
            lines.append(ownSetting("SOFTEN_TO_FIT", 1));
    }
    if (const std::optional<StreamHeaderCopy>& header = extras.header) {
        lines.append(ownSetting("ASPECT_RATIO_CODE", header->aspectRatioCode));
        lines.append(ownSetting("FRAME_RATE_CODE", header->frameRateCode));
        lines.append(ownSetting("BIT_RATE", header->bitRate));
        lines.append(ownSetting("VBV_BUFFER_SIZE", header->vbvBufferSize));
        lines.append(ownSetting("CONSTRAINED_PARAMETERS", header->constrainedParameters ? 1 : 0));
        if (header->slicesPerRow > 0)
            lines.append(ownSetting("SLICES_PER_ROW", header->slicesPerRow));
        lines.append(ownSetting("GOP_HEADER", header->groupOfPicturesHeader ? 1 : 0));
    }
    QByteArray text;
    for (const QByteArray& line : lines)
        text += line + "\r\n";
    return text;
}

}  // namespace

QByteArray encoderParametersText(int width, int height, int scale, const EncoderExtras& extras)
{
    const QByteArray lines[] = {
        setting("PATTERN", "I"),
        setting("OUTPUT", kStreamFile),
        setting("GOP_SIZE", "1"),
        setting("SLICES_PER_FRAME", "1"),
        setting("BASE_FILE_FORMAT", "PPM"),
        setting("YUV_SIZE", QByteArray::number(width) + 'x' + QByteArray::number(height)),
        setting("INPUT_CONVERT", "*"),
        setting("INPUT_DIR", "."),
        "INPUT",
        kPpmFile,
        "END_INPUT",
        setting("IQSCALE", QByteArray::number(scale)),
        // Written a second time after the scale, as the encoders reading this
        // file have always been given it; they stop at the first.
        "END_INPUT",
        setting("PQSCALE", "10"),
        setting("BQSCALE", "25"),
        setting("PIXEL", "HALF"),
        setting("RANGE", "10"),
        setting("PSEARCH_ALG", "LOGARITHMIC"),
        setting("BSEARCH_ALG", "CROSS2"),
        setting("REFERENCE_FRAME", "DECODED"),
        setting("USER_DATA", "userdata.txt"),
    };
    QByteArray text;
    for (const QByteArray& line : lines)
        text += line + "\r\n";
    return text + extrasText(extras);
}

bool writeEncoderParameters(const QString& programDirectory, const QString& picturePath, int scale)
{
    const QSize size = pictureSize(picturePath);
    return writeWorkingFile(programFile(programDirectory, kParameterFile),
                            encoderParametersText(size.width(), size.height(), scale))
        .ok();
}

bool writeEncoderParameters(const QString& programDirectory, const QSize& pictureSize, int scale,
                            const EncoderExtras& extras)
{
    return writeWorkingFile(programFile(programDirectory, kParameterFile),
                            encoderParametersText(pictureSize.width(), pictureSize.height(), scale, extras))
        .ok();
}

}  // namespace lumvo::engine
