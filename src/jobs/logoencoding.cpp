#include "jobs/logoencoding.h"

#include "engine/pictureconverter.h"
#include "engine/programfiles.h"

#include <QFileInfo>

namespace lumvo::jobs {

LogoEncoding encodePictureForLogo(const QString& programDirectory, const QString& picturePath,
                                  const ExtractedFirmware& extracted, const LogoEncodingSettings& settings,
                                  const std::function<void()>& pump)
{
    LogoEncoding encoding;
    const auto failed = [&encoding](LogoEncodingStatus status, const Failure& failure) {
        encoding.status = status;
        encoding.failure = failure;
        return encoding;
    };
    if (!QFileInfo::exists(picturePath))
        return failed(LogoEncodingStatus::PictureMissing, {FailureKind::FileMissing, picturePath, {}});
    if (convertPictureToPpm(picturePath, programFile(programDirectory, kPpmFile)) != 1)
        return failed(LogoEncodingStatus::ConversionFailed, {FailureKind::NotAPicture, picturePath, {}});

    const std::unique_ptr<TrialEncoder> encoder =
        settings.makeTrialEncoder ? settings.makeTrialEncoder(programDirectory, picturePath)
                                  : std::make_unique<ContractTrialEncoder>(programDirectory, picturePath);
    const std::shared_ptr<const FittingPolicy> fitting =
        settings.fitting ? settings.fitting : std::make_shared<RisingScaleFit>(settings.minimum, settings.maximum);
    encoding.fit = fitting->fit(*encoder, extracted.logo.size(), pump);
    switch (encoding.fit.status) {
    case LogoFitStatus::Fitted:
        break;
    case LogoFitStatus::EncodingFailed:
        return failed(LogoEncodingStatus::EncodingFailed, encoding.fit.failure);
    case LogoFitStatus::TooLarge:
        return failed(LogoEncodingStatus::TooLarge, {});
    }
    // Whatever a policy answers, only a stream that fits the room is a logo.
    if (encoding.fit.stream.isEmpty() || encoding.fit.stream.size() > extracted.logo.size())
        return failed(LogoEncodingStatus::TooLarge, {});
    encoding.status = LogoEncodingStatus::Encoded;
    return encoding;
}

}  // namespace lumvo::jobs
