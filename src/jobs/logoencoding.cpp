#include "jobs/logoencoding.h"

#include "engine/pictureconverter.h"
#include "engine/programfiles.h"

#include <QFileInfo>

#include <optional>

namespace lumvo::jobs {

namespace {

// Writes D/Lumvo.PPM for the picture and tells what every trial carries: the
// stock frame's size and header when the picture was matched to it. A stock
// logo whose header cannot be read leaves the picture as it is. Nothing when
// the picture cannot be read or the PPM not written.
std::optional<TrialRequest> convertForEncoder(const QString& programDirectory, const QString& picturePath,
                                              const ExtractedFirmware& extracted, const LogoEncodingSettings& settings)
{
    const QString ppmPath = programFile(programDirectory, kPpmFile);
    if (settings.matchStock) {
        const StreamFactsOutcome stock = readStreamFacts(extracted.logo);
        const StockFrame frame = stock.read() ? stockFrameOf(stock.facts.sequence) : StockFrame{};
        if (frame.valid()) {
            const QImage matched = matchToStockFrame(readPictureFile(picturePath), frame, settings.stockFit);
            if (writePictureAsPpm(matched, ppmPath) != 1)
                return std::nullopt;
            TrialRequest base;
            base.pictureSize = frame.size;
            base.extras.header = stockHeaderOf(stock.facts);
            return base;
        }
    }
    if (convertPictureToPpm(picturePath, ppmPath) != 1)
        return std::nullopt;
    return TrialRequest{};
}

}  // namespace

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
    const std::optional<TrialRequest> base = convertForEncoder(programDirectory, picturePath, extracted, settings);
    if (!base)
        return failed(LogoEncodingStatus::ConversionFailed, {FailureKind::NotAPicture, picturePath, {}});

    const std::unique_ptr<TrialEncoder> encoder =
        settings.makeTrialEncoder ? settings.makeTrialEncoder(programDirectory, picturePath)
                                  : std::make_unique<ContractTrialEncoder>(programDirectory, picturePath);
    std::shared_ptr<const FittingPolicy> fitting = settings.fitting;
    if (!fitting && settings.exactBudget)
        fitting = std::make_shared<ExactBudgetFit>(settings.minimum, *base);
    else if (!fitting)
        fitting = std::make_shared<RisingScaleFit>(settings.minimum, settings.maximum, *base);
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
