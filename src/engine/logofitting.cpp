// The fitting loop. A trial that yields no usable stream ends the fitting
// at once: raising the scale cannot mend an encoder that does not run.
#include "engine/logofitting.h"

#include "engine/encoderparameters.h"
#include "engine/programfiles.h"
#include "engine/toolcontracts.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The stream of one trial; empty when the encoder failed or wrote nothing.
QByteArray encodeOnce(const QString& programDirectory, const QString& picturePath, int scale)
{
    const QString streamPath = programFile(programDirectory, kStreamFile);
    if (QFileInfo::exists(streamPath) && !QFile::remove(streamPath))
        return {};
    writeEncoderParameters(programDirectory, picturePath, scale);
    if (runEncoder(programDirectory) != 1)
        return {};
    QFile streamFile(streamPath);
    if (!streamFile.open(QIODevice::ReadOnly))
        return {};
    return streamFile.readAll();
}

}  // namespace

LogoFitOutcome fitLogoStream(const QString& programDirectory, const QString& picturePath,
                             const LogoFitSettings& settings, const std::function<void()>& pump)
{
    LogoFitOutcome outcome;
    for (int trial = 1; trial <= settings.maximum; ++trial) {
        const int scale = settings.minimum + trial;
        if (scale > kLargestQuantiserScale)
            break;
        const QByteArray stream = encodeOnce(programDirectory, picturePath, scale);
        outcome.trials = trial;
        outcome.lastScale = scale;
        if (pump)
            pump();
        if (stream.isEmpty()) {
            outcome.status = LogoFitStatus::EncodingFailed;
            return outcome;
        }
        if (stream.size() <= settings.targetLength) {
            outcome.status = LogoFitStatus::Fitted;
            outcome.stream = stream;
            return outcome;
        }
    }
    outcome.status = LogoFitStatus::TooLarge;
    return outcome;
}
