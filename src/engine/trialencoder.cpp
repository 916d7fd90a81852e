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
        return {{}, {FailureKind::CannotRemove, streamPath, {}}};
    if (!writeEncoderParameters(programDirectory_, picturePath_, scale))
        return {{}, {FailureKind::CannotWrite, programFile(programDirectory_, kParameterFile), {}}};
    const ToolRun run = runEncoder(programDirectory_);
    if (!run.succeeded)
        return {{}, run.failure};
    if (!QFileInfo::exists(streamPath))
        return {{}, {FailureKind::NoOutput, streamPath, {}}};
    FileBytes stream = readFileBytes(streamPath);
    if (!stream.ok())
        return {{}, stream.failure};
    if (stream.bytes.isEmpty())
        return {{}, {FailureKind::EmptyOutput, streamPath, {}}};
    return {std::move(stream.bytes), {}};
}
