// The previews' work. Each call makes a private temporary folder, points the
// current thread's tool folder at the folder the program's tools come from,
// and runs the same steps as the batches in the private folder.
#include "jobs/previewjob.h"

#include "engine/firmwarecontent.h"
#include "engine/logosearch.h"
#include "engine/pictureconverter.h"
#include "engine/picturequality.h"
#include "engine/programfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

using namespace lumvo::engine;

namespace lumvo::jobs {

namespace {

// Raises a workspace's stop signal; run when a preview's stop is requested.
struct RaiseStop {
    StopSignal signal;
    void operator()() const { signal.requestStop(); }
};

// A private folder for the working files of one preview, with the tools of
// the program's workspace, for as long as it lives. A stop requested of the
// preview reaches its workspace, so a running encoder or unpacker is ended
// at once, not only the fitting after its trial.
class PrivateWorkFolder {
public:
    PrivateWorkFolder(const Workspace& program, std::stop_token stop)
        : workspace_(folder_.path(), program.tools())
        , stopOnRequest_(std::move(stop), RaiseStop{workspace_.stop})
    {}
    bool valid() const { return folder_.isValid(); }
    const Workspace& workspace() const { return workspace_; }

private:
    QTemporaryDir folder_;
    Workspace workspace_;
    std::stop_callback<RaiseStop> stopOnRequest_;
};

EncodingPreview failedPreview(const QString& picturePath, EncodingPreviewStatus status, const Failure& failure = {})
{
    EncodingPreview preview;
    preview.picturePath = picturePath;
    preview.status = status;
    preview.failure = failure;
    return preview;
}

// Decodes the kept stream and measures it against the picture the encoder
// read in `folder`.
void decodeAndMeasure(const QString& folder, EncodingPreview& preview)
{
    preview.still = decodeFirstPicture(preview.stream);
    if (!preview.still.decoded()) {
        preview.status = EncodingPreviewStatus::NotDecoded;
        return;
    }
    preview.encodedPicture = QImage(programFile(folder, QString::fromLatin1(kPpmFile)), "PPM");
    const PictureQuality quality = lumaQuality(preview.still.planes, preview.encodedPicture);
    if (!quality.measured()) {
        preview.status = EncodingPreviewStatus::NotMeasured;
        preview.qualityReason = quality.reason;
        return;
    }
    preview.psnr = quality.lumaPsnr;
    preview.status = EncodingPreviewStatus::Ready;
}

}  // namespace

FirmwareLogoPreview previewFirmwareLogo(const Workspace& program, const QString& firmwarePath, int logoNumber,
                                        std::stop_token stop)
{
    FirmwareLogoPreview preview;
    preview.firmwarePath = firmwarePath;
    const PrivateWorkFolder folder(program, std::move(stop));
    if (!folder.valid()) {
        preview.failure = {FailureKind::CannotWrite, QDir::tempPath(), {}};
        return preview;
    }
    FirmwareExtraction extraction = extractLogoFromFirmware(folder.workspace(), firmwarePath, logoNumber);
    preview.extraction = extraction.status;
    preview.failure = extraction.failure;
    preview.imageLength = extraction.unpackedImage.size();
    preview.logoNumber = logoNumber;
    preview.stillCount = stillCountOf(extraction.unpackedImage);
    if (!extraction.extracted())
        return preview;
    preview.logo = std::move(extraction.logo);
    // The places the replacement would patch: the logo's bytes wherever they
    // lie in the firmware's content.
    const FirmwareContent content = firmwareContentOf(extraction.unpackedImage);
    for (const qsizetype offset : findAllOccurrences(content.of(extraction.unpackedImage), preview.logo))
        preview.logoOffsets.append(content.offset + offset);
    preview.still = decodeFirstPicture(preview.logo);
    return preview;
}

EncodingPreview previewLogoEncoding(const Workspace& program, const QString& picturePath,
                                    const ExtractedFirmware& extracted, const LogoEncodingSettings& settings,
                                    std::stop_token stop)
{
    if (stop.stop_requested())
        return failedPreview(picturePath, EncodingPreviewStatus::Stopped);
    const PrivateWorkFolder folder(program, stop);
    if (!folder.valid())
        return failedPreview(picturePath, EncodingPreviewStatus::EncodingFailed,
                             {FailureKind::CannotWrite, QDir::tempPath(), {}});

    const LogoEncoding encoding = encodePictureForLogo(folder.workspace(), picturePath, extracted, settings);
    if (stop.stop_requested())
        return failedPreview(picturePath, EncodingPreviewStatus::Stopped);

    EncodingPreview preview = failedPreview(picturePath, EncodingPreviewStatus::EncodingFailed, encoding.failure);
    preview.room = extracted.logo.size();
    preview.trials = encoding.fit.trials;
    preview.scale = encoding.fit.lastScale;
    switch (encoding.status) {
    case LogoEncodingStatus::Encoded:
        break;
    case LogoEncodingStatus::PictureMissing:
        preview.status = EncodingPreviewStatus::PictureMissing;
        return preview;
    case LogoEncodingStatus::ConversionFailed:
        preview.status = EncodingPreviewStatus::ConversionFailed;
        return preview;
    case LogoEncodingStatus::EncodingFailed:
        return preview;
    case LogoEncodingStatus::TooLarge:
        preview.status = EncodingPreviewStatus::TooLarge;
        return preview;
    }
    preview.stream = encoding.fit.stream;
    preview.softened = encoding.fit.softened;
    decodeAndMeasure(folder.workspace().folder, preview);
    return preview;
}

EncodingPreview previewScaleEncoding(const Workspace& program, const QString& picturePath, int scale,
                                     std::stop_token stop)
{
    // Every outcome names the scale it was asked for, so a front end can
    // tell whether it still matches the slider.
    const auto outcome = [&picturePath, scale](EncodingPreviewStatus status, const Failure& failure = {}) {
        EncodingPreview preview = failedPreview(picturePath, status, failure);
        preview.scale = scale;
        return preview;
    };
    if (stop.stop_requested())
        return outcome(EncodingPreviewStatus::Stopped);
    if (!QFileInfo::exists(picturePath))
        return outcome(EncodingPreviewStatus::PictureMissing, {FailureKind::FileMissing, picturePath, {}});
    const PrivateWorkFolder folder(program, stop);
    if (!folder.valid())
        return outcome(EncodingPreviewStatus::EncodingFailed, {FailureKind::CannotWrite, QDir::tempPath(), {}});
    if (const Failure failure =
            convertPicture(picturePath, programFile(folder.workspace().folder, QString::fromLatin1(kPpmFile))))
        return outcome(EncodingPreviewStatus::ConversionFailed, failure);
    if (stop.stop_requested())
        return outcome(EncodingPreviewStatus::Stopped);

    ContractTrialEncoder encoder(folder.workspace(), picturePath);
    const TrialStream trial = encoder.encode(scale);
    if (stop.stop_requested())
        return outcome(EncodingPreviewStatus::Stopped);
    if (!trial.ok())
        return outcome(EncodingPreviewStatus::EncodingFailed, trial.failure);
    EncodingPreview preview = outcome(EncodingPreviewStatus::EncodingFailed);
    preview.stream = trial.stream;
    preview.trials = 1;
    decodeAndMeasure(folder.workspace().folder, preview);
    return preview;
}

}  // namespace lumvo::jobs
