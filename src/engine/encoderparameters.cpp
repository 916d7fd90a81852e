// Builds and writes the encoder parameter file. Keywords are padded to 19
// characters so every value starts in column 20, as the format's files do.
#include "engine/encoderparameters.h"

#include "engine/filebytes.h"
#include "engine/pictureconverter.h"
#include "engine/programfiles.h"

namespace {

constexpr int kKeywordWidth = 19;

QByteArray setting(const char* keyword, const QByteArray& value)
{
    return QByteArray(keyword).leftJustified(kKeywordWidth, ' ') + value;
}

}  // namespace

QByteArray encoderParametersText(int width, int height, int scale)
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
    return text;
}

bool writeEncoderParameters(const QString& programDirectory, const QString& picturePath, int scale)
{
    const QSize size = pictureSize(picturePath);
    return writeFileAtomically(programFile(programDirectory, kParameterFile),
                               encoderParametersText(size.width(), size.height(), scale))
        .ok();
}
