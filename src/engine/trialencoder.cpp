// The tool-contract trial: parameter file, encoder run, stream file. A run
// that reports success but leaves no stream or an empty one is a failure.
#include "engine/trialencoder.h"

#include "engine/encoderparameters.h"
#include "engine/filebytes.h"
#include "engine/programfiles.h"
#include "engine/toolcontracts.h"

#include <QFile>
#include <QFileInfo>

ContractTrialEncoder::ContractTrialEncoder(const QString& programDirectory, const QString& picturePath)
    : programDirectory_(programDirectory)
    , picturePath_(picturePath)
{}

TrialStream ContractTrialEncoder::encode(int scale)
{
    const QString streamPath = programFile(programDirectory_, kStreamFile);
    const QFileInfo earlierStream(streamPath);
    if ((earlierStream.exists() || earlierStream.isSymLink()) && !QFile::remove(streamPath))
        return {{}, QStringLiteral("%1: cannot remove the earlier stream").arg(streamPath)};
    if (!writeEncoderParameters(programDirectory_, picturePath_, scale))
        return {{}, QStringLiteral("%1: cannot be written").arg(programFile(programDirectory_, kParameterFile))};
    const ToolRun run = runEncoder(programDirectory_);
    if (!run.succeeded)
        return {{}, run.message};
    FileBytes stream = readFileBytes(streamPath);
    if (!stream.ok())
        return {{}, stream.error};
    if (stream.bytes.isEmpty())
        return {{}, QStringLiteral("%1: empty stream").arg(streamPath)};
    return {std::move(stream.bytes), {}};
}
