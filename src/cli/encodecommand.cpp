// The picture is converted to the encoder's PPM as the jobs convert it; with
// --size it is resampled first by the engine's scaler, as the replacement
// scales a picture into a stock frame. The trials run the encoder tool
// through its contract (ContractTrialEncoder), and --target-bytes fits as
// replace fits a logo's room with its default choices: one run with the
// exact budget (softening only with --soften), falling back to rising scales
// for an encoder that ignores the budget.
#include "encodecommand.h"

#include "engine/fittingchoices.h"
#include "engine/fittingpolicy.h"
#include "engine/pictureconverter.h"
#include "engine/picturescaler.h"
#include "engine/programfiles.h"
#include "engine/streamfacts.h"
#include "engine/trialencoder.h"
#include "failuretext.h"
#include "inputpaths.h"
#include "itembatch.h"
#include "logofacts.h"
#include "outputfile.h"
#include "report.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

using namespace lumvo::engine;

namespace lumvo::cli {

namespace {

// The picture as the encoder reads it, in the item's folder: resampled to
// the size asked for, or converted as it is.
ItemFailure preparePicture(const EncodeOptions& encode, const QString& ppm)
{
    if (!encode.size)
        return itemFailure(convertPicture(encode.picture, ppm));
    const PictureFile read = readPicture(encode.picture);
    if (read.failure)
        return itemFailure(read.failure);
    const QImage scaled = resamplePicture(read.picture, read.picture.rect(), *encode.size);
    if (scaled.isNull())
        return {FailureKind::CannotWrite,
                CliText::translate("EncodeCommand", "cannot scale the picture to %1x%2")
                    .arg(QString::number(encode.size->width()), QString::number(encode.size->height()))};
    return itemFailure(writePicture(scaled, ppm));
}

// The stream that fills at most `target` bytes as replace fills a logo's
// room by its default choices (the exact budget from minimum + 1), but with
// softening only when asked for: without it a picture too detailed for the
// target is refused with the smallest length the encoder reached.
LogoFitOutcome fitTarget(TrialEncoder& encoder, qint64 target, bool soften)
{
    FittingChoices choices;
    choices.softenToFit = soften;
    TrialRequest base;
    base.extras.softenToFit = choices.exactBudget && choices.softenToFit;
    return ExactBudgetFit(choices.minimum, base).fit(encoder, target);
}

ItemFailure tooLarge(const LogoFitOutcome& fit, qint64 target)
{
    if (fit.smallestLength > 0)
        return {FailureKind::DoesNotFit,
                CliText::translate("EncodeCommand",
                                   "the picture does not fit %1 bytes: the smallest stream reached is %2 bytes")
                    .arg(QString::number(target), QString::number(fit.smallestLength))};
    return {FailureKind::DoesNotFit,
            CliText::translate("EncodeCommand", "no scale up to %1 gives a stream of %2 bytes or fewer")
                .arg(QString::number(kLargestQuantiserScale), QString::number(target))};
}

ItemResult encodeOne(const EncodeOptions& encode, const CommonOptions& options, const WorkFolder& folder)
{
    const QString& picture = encode.picture;
    const QString output = encodeOutputPath(encode);
    if (const auto refused = refuseExisting({output}, options.force))
        return failedItem(picture, *refused);
    if (!QFileInfo::exists(picture))
        return failedItem(picture, itemFailure({FailureKind::FileMissing, picture, {}}));
    const QString ppm = folder.file(QString::fromLatin1(kPpmFile));
    if (const ItemFailure failure = preparePicture(encode, ppm); failure.kind != FailureKind::None)
        return failedItem(picture, failure);

    // The parameter file takes its size from this picture.
    ContractTrialEncoder encoder(folder.workspace(), encode.size ? ppm : jobPath(picture));
    QByteArray stream;
    int scale = encode.scale;
    std::optional<SoftenedFit> softened;
    if (encode.targetBytes) {
        const LogoFitOutcome fit = fitTarget(encoder, *encode.targetBytes, encode.softenToFit);
        if (fit.status == LogoFitStatus::EncodingFailed)
            return failedItem(picture, itemFailure(fit.failure));
        if (fit.status != LogoFitStatus::Fitted)
            return failedItem(picture, tooLarge(fit, *encode.targetBytes));
        stream = fit.stream;
        scale = fit.lastScale;
        softened = fit.softened;
    } else {
        const TrialStream trial = encoder.encode(encode.scale);
        if (!trial.ok())
            return failedItem(picture, itemFailure(trial.failure));
        stream = trial.stream;
    }
    if (const auto problem = writeOutput(output, stream, options.force, {picture}))
        return failedItem(picture, *problem);

    ItemResult item;
    item.name = picture;
    item.ok = true;
    item.outputs << output;
    item.facts.insert(QStringLiteral("scale"), scale);
    item.facts.insert(QStringLiteral("streamBytes"), stream.size());
    if (encode.targetBytes)
        item.facts.insert(QStringLiteral("targetBytes"), *encode.targetBytes);
    if (softened)
        item.facts.insert(QStringLiteral("softened"), softenedFacts(*softened));
    const StreamFactsOutcome facts = readStreamFacts(stream);
    if (facts.read())
        item.facts.insert(QStringLiteral("logo"), streamFactsJson(facts.facts));
    const QString shownOutput = QDir::toNativeSeparators(output);
    const CliText summary = facts.read()
                                ? CliText::translate("EncodeCommand", "%1 (scale %2, %3 bytes, %4)")
                                      .arg(shownOutput, QString::number(scale), QString::number(stream.size()),
                                           streamFactsText(facts.facts))
                                : CliText::translate("EncodeCommand", "%1 (scale %2, %3 bytes)")
                                      .arg(shownOutput, QString::number(scale), QString::number(stream.size()));
    item.summary = summary.shown();
    if (softened)
        item.summary += QStringLiteral("; ") + softenedText(*softened).shown();
    return item;
}

}  // namespace

QString encodeOutputPath(const EncodeOptions& encode)
{
    if (!encode.outputFile.isEmpty())
        return encode.outputFile;
    return outputPath(encode.outputFolder, baseNameOfPath(encode.picture) + QStringLiteral(".mpg"));
}

int runEncodeCommand(const EncodeOptions& encode, const CommonOptions& options)
{
    const std::vector<BatchItem> items{
        {encode.picture, [&encode, &options](const WorkFolder& folder) { return encodeOne(encode, options, folder); }}};
    return finishReport(QStringLiteral("encode"), runBatch(items, options), options);
}

}  // namespace lumvo::cli
