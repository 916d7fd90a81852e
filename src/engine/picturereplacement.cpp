// The steps of one picture in the order the replace command relies on.
#include "engine/picturereplacement.h"

#include "engine/firmwarerebuild.h"
#include "engine/logoreplacement.h"
#include "engine/pictureconverter.h"
#include "engine/programfiles.h"

#include <QFileInfo>

PictureReplacementOutcome replacePictureLogo(const QString& programDirectory, const PictureReplacementInput& input,
                                             const std::function<void()>& pump)
{
    PictureReplacementOutcome outcome;
    // The output path is set first, so every outcome carries it, failures included.
    outcome.outputPath = newFirmwarePath(programDirectory, input.firmwarePath, input.picturePath);
    if (!QFileInfo::exists(input.picturePath)) {
        outcome.status = PictureReplacementStatus::PictureMissing;
        return outcome;
    }
    // Any result other than 1 from the converter counts as a failure.
    if (convertPictureToPpm(input.picturePath, programFile(programDirectory, kPpmFile)) != 1) {
        outcome.status = PictureReplacementStatus::ConversionFailed;
        return outcome;
    }

    // The old logo's length is the room the new stream must fit.
    const LogoFitSettings settings{input.minimum, input.maximum, input.extractedLogo.size()};
    outcome.fit = fitLogoStream(programDirectory, input.picturePath, settings, pump);
    // Only Fitted goes on; each other fit status ends here with its own outcome status.
    switch (outcome.fit.status) {
    case LogoFitStatus::Fitted:
        break;
    case LogoFitStatus::EncodingFailed:
        outcome.status = PictureReplacementStatus::EncodingFailed;
        return outcome;
    case LogoFitStatus::TooLarge:
        outcome.status = PictureReplacementStatus::TooLarge;
        return outcome;
    }

    // The fitted stream is padded to the old logo's length before it replaces every occurrence in
    // a copy of the unpacked image.
    const QByteArray newLogo = paddedStream(outcome.fit.stream, input.extractedLogo.size());
    outcome.newImage = replaceEveryOccurrence(input.unpackedImage, input.extractedLogo, newLogo);
    const FirmwareRebuildStatus rebuilt = rebuildFirmware(programDirectory, outcome.newImage, outcome.outputPath);
    // newImage stays set when rebuilding fails, so the caller still has the unpacked image with
    // the new logo.
    outcome.status = rebuilt == FirmwareRebuildStatus::Written ? PictureReplacementStatus::Written
                                                               : PictureReplacementStatus::RebuildFailed;
    return outcome;
}
