// The tool-contract trial: parameter file, encoder run, stream file. A run
// that reports success but leaves no stream or an empty one is a failure.
#include "engine/trialencoder.h"

#include "engine/filebytes.h"
#include "engine/pictureconverter.h"
#include "engine/programfiles.h"
#include "engine/toolcontracts.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace lumvo::engine;

namespace lumvo::engine {

ContractTrialEncoder::ContractTrialEncoder(Workspace workspace, const QString& picturePath)
    : workspace_(std::move(workspace))
    , picturePath_(picturePath)
{}

TrialStream ContractTrialEncoder::encode(int scale)
{
    // Calls encodeTrial with neither a size nor extras, so the plain parameter file for the
    // picture is written.
    return encodeTrial({scale, {}, {}});
}

TrialStream ContractTrialEncoder::encodeTrial(const TrialRequest& request)
{
    const QString streamPath = programFile(workspace_.folder, kStreamFile);
    // Removing the previous stream first means a stream found after the run can only be this
    // run's; a removal that fails ends the trial with that failure.
    if (const FileResult removed = removeEarlierFile(streamPath); !removed)
        return {{}, removed.failure};
    // Without a size or keys of our own, the file is the specified one for the picture file.
    const bool written =
        request.pictureSize.isEmpty() && request.extras.empty()
            ? writeEncoderParameters(workspace_.folder, picturePath_, request.scale)
            : writeEncoderParameters(workspace_.folder,
                                     request.pictureSize.isEmpty() ? ::pictureSize(picturePath_) : request.pictureSize,
                                     request.scale, request.extras);
    if (!written)
        return {{}, {FailureKind::CannotWrite, programFile(workspace_.folder, kParameterFile), {}}};
    const ToolRun run = runEncoder(workspace_);
    if (!run.succeeded) {
        // Only a byte-budget run has a refusal worth parsing. Its one-line message may name the
        // smallest reachable length: "smallest 5120 bytes" gives 5120, and other failures keep 0.
        const qsizetype smallest = request.extras.targetBytes > 0 ? smallestLengthNamed(run.failure.detail) : 0;
        return {{}, run.failure, smallest};
    }
    // Exit code 0 alone is not enough: a missing stream file turns the success into NoOutput, and
    // an empty one into EmptyOutput.
    if (!QFileInfo::exists(streamPath))
        return {{}, {FailureKind::NoOutput, streamPath, {}}};
    FileBytes stream = readFileBytes(streamPath);
    if (!stream.ok())
        return {{}, stream.failure};
    if (stream.bytes.isEmpty())
        return {{}, {FailureKind::EmptyOutput, streamPath, {}}};
    TrialStream trial{std::move(stream.bytes), {}};
    // The softened line is looked for only when the request had a budget and allowed softening;
    // otherwise softened stays empty even if such a line was printed.
    if (request.extras.targetBytes > 0 && request.extras.softenToFit)
        trial.softened = softenedFitReported(run.output);
    return trial;
}

qsizetype smallestLengthNamed(const QString& message)
{
    // The pattern is not anchored and only its first match counts; being static, it is compiled
    // once.
    static const QRegularExpression smallest(QStringLiteral("smallest (\\d+) bytes"));
    const QRegularExpressionMatch match = smallest.match(message);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

std::optional<SoftenedFit> softenedFitReported(const QString& output)
{
    // MultilineOption lets ^ and $ match at each line of the output, and \r? accepts Windows line
    // ends; any other wording leaves the result empty.
    static const QRegularExpression line(
        QStringLiteral("^softened: strength ([0-9.]+), luma PSNR ([0-9.]+) dB, SSIM ([0-9.]+), "
                       "unsoftened (\\d+) bytes, floor (\\d+) bytes\r?$"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(output);
    if (!match.hasMatch())
        return std::nullopt;
    SoftenedFit fit;
    fit.strength = match.captured(1).toDouble();
    fit.lumaPsnr = match.captured(2).toDouble();
    fit.ssim = match.captured(3).toDouble();
    fit.unsoftenedLength = match.captured(4).toLongLong();
    fit.floorLength = match.captured(5).toLongLong();
    return fit;
}

}  // namespace lumvo::engine
