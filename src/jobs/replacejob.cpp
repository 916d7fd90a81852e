// The replacement batch and the steps of one picture: encode, pad,
// patch every place of the old logo in a copy of the unpacked image, rebuild.
// Every output is built from the same extracted image, so each holds exactly
// one new logo and the replacements never accumulate.
#include "jobs/replacejob.h"

#include "engine/firmwarecontent.h"
#include "engine/firmwarerebuild.h"
#include "engine/logopatching.h"
#include "engine/programfiles.h"
#include "engine/stilldecoder.h"

#include <QImage>

using namespace lumvo::engine;

namespace lumvo::jobs {

namespace {

ReplaceRefusal refusalOf(const ReplaceRequest& request)
{
    if (!request.extracted || request.extracted->logo.isEmpty())
        return ReplaceRefusal::NoLogo;
    if (request.pictures.empty())
        return ReplaceRefusal::NoPictures;
    if (!request.firmwareSelected)
        return ReplaceRefusal::NoFirmwareSelected;
    return ReplaceRefusal::None;
}

LogoFigures figuresOf(const LogoFitOutcome& fit, qsizetype room, const DecodedStill& decoded, const QImage& encoded)
{
    LogoFigures figures;
    figures.fitted = true;
    figures.scale = fit.lastScale;
    figures.streamBytes = fit.stream.size();
    figures.roomBytes = room;
    figures.softened = fit.softened;
    if (decoded.decoded())
        figures.quality = lumaQuality(decoded.planes, encoded);
    else
        figures.quality.reason = decoded.reason;
    return figures;
}

ReplaceItemOutcome replaceOnePicture(const ReplaceRequest& request, const ExtractedFirmware& extracted,
                                     const QString& picturePath)
{
    const Workspace& workspace = request.workspace;
    const QString& d = workspace.folder;
    ReplaceItemOutcome outcome;
    outcome.picturePath = picturePath;
    // Named after the firmware whose image is changed, which need not be the
    // firmware list's current entry any more.
    outcome.outputPath = newFirmwarePath(d, extracted.firmwarePath, picturePath);
    const auto failed = [&outcome](ReplaceStatus status, const Failure& failure) {
        // A step that failed because the work was stopped is no failure of the picture.
        outcome.status = failure.kind == FailureKind::Stopped ? ReplaceStatus::Stopped : status;
        outcome.failure = failure;
        return outcome;
    };
    const auto stopRequested = [&workspace] { return workspace.stop.stopRequested(); };
    const Failure stopped{FailureKind::Stopped, picturePath, {}};

    const LogoEncoding encoding = encodePictureForLogo(workspace, picturePath, extracted, request.encoding);
    outcome.fit = encoding.fit;
    switch (encoding.status) {
    case LogoEncodingStatus::Encoded:
        break;
    case LogoEncodingStatus::PictureMissing:
        return failed(ReplaceStatus::PictureMissing, encoding.failure);
    case LogoEncodingStatus::ConversionFailed:
        return failed(ReplaceStatus::ConversionFailed, encoding.failure);
    case LogoEncodingStatus::EncodingFailed:
        return failed(ReplaceStatus::EncodingFailed, encoding.failure);
    case LogoEncodingStatus::TooLarge:
        return failed(ReplaceStatus::TooLarge, encoding.failure);
    }

    // The fitted stream is decoded once: for its figures, and as the picture
    // every place of the output must show. A stream that does not decode
    // never goes into a firmware.
    if (stopRequested())
        return failed(ReplaceStatus::Stopped, stopped);
    const DecodedStill newPicture = decodeFirstPicture(outcome.fit.stream);
    outcome.figures = figuresOf(outcome.fit, extracted.logo.size(), newPicture, QImage(programFile(d, kPpmFile)));
    if (!newPicture.decoded())
        return failed(ReplaceStatus::RebuildFailed,
                      {FailureKind::LogoDoesNotDecode, programFile(d, kStreamFile), newPicture.reason});

    const QByteArray newLogo = paddedStream(outcome.fit.stream, extracted.logo.size());
    // Only the firmware's content is patched, as only it was searched.
    const FirmwareContent content = firmwareContentOf(extracted.unpackedImage);
    const QByteArray newImage =
        replaceEveryOccurrence(extracted.unpackedImage, extracted.logo, newLogo, content.offset, content.length);
    // An image in which the old logo was not found again would leave the
    // firmware unchanged under a new name.
    if (newImage == extracted.unpackedImage && newLogo != extracted.logo)
        return failed(ReplaceStatus::RebuildFailed, {FailureKind::NoLogo, extracted.firmwarePath, {}});
    if (stopRequested())
        return failed(ReplaceStatus::Stopped, stopped);
    const FirmwareRebuild rebuild = rebuildFirmware(
        workspace, newImage, {extracted.unpackedImage, extracted.logo, newLogo, newPicture}, outcome.outputPath);
    outcome.verification = rebuild.verification;
    if (!rebuild.written())
        return failed(ReplaceStatus::RebuildFailed, rebuild.failure);
    outcome.status = ReplaceStatus::Written;
    return outcome;
}

}  // namespace

ReplaceRefusal replaceRefusalOf(const ReplaceRequest& request)
{
    return refusalOf(request);
}

ReplaceResult runReplaceJob(const ReplaceRequest& request, JobObserver<ReplaceItemOutcome>& observer)
{
    ReplaceResult result;
    result.refusal = refusalOf(request);
    if (result.refusal != ReplaceRefusal::None)
        return result;

    const ExtractedFirmware& extracted = *request.extracted;
    result.firmwareFormat = firmwareContentOf(extracted.unpackedImage).format;
    result.end = walkCheckedEntries(request.pictures, observer, result.items, [&](const JobItem& item) {
        return replaceOnePicture(request, extracted, item.path);
    });
    return result;
}

}  // namespace lumvo::jobs
