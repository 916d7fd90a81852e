#include "jobs/logoencoding.h"

#include "jobs/compressedroomfit.h"

#include "engine/firmwarecontent.h"
#include "engine/logopatching.h"
#include "engine/logosearch.h"
#include "engine/pictureconverter.h"
#include "engine/programfiles.h"

#include <QFileInfo>

#include <optional>

using namespace lumvo::engine;

namespace lumvo::jobs {

namespace {

struct EncoderInput {
    TrialRequest base;  // what every trial carries
    Failure failure;    // why the picture could not be converted
};

// Writes D/Lumvo.PPM for the picture and tells what every trial carries: the
// stock frame's size and header when the picture was matched to it. A stock
// logo whose header cannot be read leaves the picture as it is.
EncoderInput convertForEncoder(const QString& programDirectory, const QString& picturePath,
                               const ExtractedFirmware& extracted, const LogoEncodingSettings& settings)
{
    const QString ppmPath = programFile(programDirectory, kPpmFile);
    if (settings.matchStock) {
        const StreamFactsOutcome stock = readStreamFacts(extracted.logo);
        const StockFrame frame = stock.read() ? stockFrameOf(stock.facts.sequence) : StockFrame{};
        if (frame.valid()) {
            const PictureFile picture = readPicture(picturePath);
            if (picture.failure)
                return {{}, picture.failure};
            const QImage matched = matchToStockFrame(picture.picture, frame, settings.stockFit);
            if (const Failure failure = writePicture(matched, ppmPath))
                return {{}, failure};
            TrialRequest base;
            base.pictureSize = frame.size;
            base.extras.header = stockHeaderOf(stock.facts);
            return {base, {}};
        }
    }
    return {TrialRequest{}, convertPicture(picturePath, ppmPath)};
}

// A trial encoder that makes no more trials once the workspace's stop signal
// is raised: each then fails as Stopped, which ends the fitting. A tool run
// under way is ended by the tool runner itself.
class StoppableTrialEncoder : public TrialEncoder {
public:
    StoppableTrialEncoder(std::unique_ptr<TrialEncoder> encoder, StopSignal stop)
        : encoder_(std::move(encoder))
        , stop_(std::move(stop))
    {}
    TrialStream encode(int scale) override { return stop_.stopRequested() ? stopped() : encoder_->encode(scale); }
    // Passes the whole request on: the keys of our own (the stock header, a
    // byte budget) make the stream the replacement writes.
    TrialStream encodeTrial(const TrialRequest& request) override
    {
        return stop_.stopRequested() ? stopped() : encoder_->encodeTrial(request);
    }

private:
    static TrialStream stopped() { return {{}, {FailureKind::Stopped, QString::fromLatin1(kEncoderTool), {}}}; }

    std::unique_ptr<TrialEncoder> encoder_;
    StopSignal stop_;
};

}  // namespace

LogoEncoding encodePictureForLogo(const Workspace& workspace, const QString& picturePath,
                                  const ExtractedFirmware& extracted, const LogoEncodingSettings& settings)
{
    LogoEncoding encoding;
    const auto failed = [&encoding](LogoEncodingStatus status, const Failure& failure) {
        encoding.status = status;
        encoding.failure = failure;
        return encoding;
    };
    if (!QFileInfo::exists(picturePath))
        return failed(LogoEncodingStatus::PictureMissing, {FailureKind::FileMissing, picturePath, {}});
    const EncoderInput input = convertForEncoder(workspace.folder, picturePath, extracted, settings);
    if (input.failure)
        return failed(LogoEncodingStatus::ConversionFailed, input.failure);
    TrialRequest withSoftening = input.base;
    withSoftening.extras.softenToFit = settings.exactBudget && settings.softenToFit;
    const TrialRequest* base = &withSoftening;

    const std::unique_ptr<TrialEncoder> encoder = std::make_unique<StoppableTrialEncoder>(
        settings.makeTrialEncoder ? settings.makeTrialEncoder(workspace, picturePath)
                                  : std::make_unique<ContractTrialEncoder>(workspace, picturePath),
        workspace.stop);
    std::shared_ptr<const FittingPolicy> fitting = settings.fitting;
    if (!fitting && settings.exactBudget)
        fitting = std::make_shared<ExactBudgetFit>(settings.minimum, *base);
    else if (!fitting)
        fitting = std::make_shared<RisingScaleFit>(settings.minimum, settings.maximum, *base);
    // A logo inside a deflated module: the module must keep fitting its
    // stored room too, so that no offset of the image moves. The first
    // budget is a guess from the module's other bytes; a stream whose module
    // still overflows is made again with smaller budgets.
    const FirmwareContent content = firmwareContentOf(extracted.unpackedImage);
    const bool inModule = settings.exactBudget && !settings.fitting && content.format == FirmwareFormat::Family8202;
    QList<qsizetype> places;
    qsizetype room = extracted.logo.size();
    if (inModule) {
        places = findAllOccurrences(content.of(extracted.unpackedImage), extracted.logo);
        for (qsizetype& place : places)
            place += content.offset;
        const qsizetype budget = moduleLogoBudget(extracted.unpackedImage, places, extracted.logo.size());
        if (budget > 0 && budget < room)
            room = budget;
    }
    encoding.fit = fitting->fit(*encoder, room);
    if (inModule && encoding.fit.status == LogoFitStatus::Fitted) {
        const ModuleOverflow overflow = [&](const QByteArray& stream) {
            return moduleOverflowWith(extracted.unpackedImage, places, paddedStream(stream, extracted.logo.size()));
        };
        if (overflow(encoding.fit.stream) > 0)
            encoding.fit = fitCompressedRoom(*encoder, *base, settings.minimum, encoding.fit, overflow);
    }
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
