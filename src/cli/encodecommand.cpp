// The picture is converted to the encoder's PPM as the jobs convert it; with
// --size the PPM is scaled first. The trials run the encoder tool through its
// contract (ContractTrialEncoder), and --target-bytes fits with the rising
// scale from 1 up to the largest scale a stream can carry.
#include "encodecommand.h"

#include "engine/fittingpolicy.h"
#include "engine/pictureconverter.h"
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

namespace lumvo::cli {

namespace {

ItemResult encodeOne(const EncodeOptions& encode, const CommonOptions& options, const WorkFolder& folder)
{
    const QString& picture = encode.picture;
    const QString output = encodeOutputPath(encode);
    if (const auto refused = refuseExisting({output}, options.force))
        return failedItem(picture, *refused);
    if (!QFileInfo::exists(picture))
        return failedItem(picture, itemFailure({FailureKind::FileMissing, picture, {}}));
    const QString ppm = folder.file(QString::fromLatin1(kPpmFile));
    if (const Failure failure = convertPicture(picture, ppm))
        return failedItem(picture, itemFailure(failure));

    // The parameter file takes its size from this picture.
    QString sizedPicture = jobPath(picture);
    if (encode.size) {
        const QImage scaled = QImage(ppm).scaled(*encode.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        sizedPicture = ppm;
        if (scaled.isNull() || !scaled.save(ppm, "PPM"))
            return failedItem(
                picture, {FailureKind::CannotWrite,
                          CliText::translate("EncodeCommand", "cannot scale the picture to %1x%2")
                              .arg(QString::number(encode.size->width()), QString::number(encode.size->height()))});
    }

    ContractTrialEncoder encoder(folder.path(), sizedPicture);
    QByteArray stream;
    int scale = encode.scale;
    if (encode.targetBytes) {
        const LogoFitOutcome fit = RisingScaleFit(0, kLargestQuantiserScale).fit(encoder, *encode.targetBytes, {});
        if (fit.status == LogoFitStatus::EncodingFailed)
            return failedItem(picture, itemFailure(fit.failure));
        if (fit.status != LogoFitStatus::Fitted)
            return failedItem(
                picture, {FailureKind::DoesNotFit,
                          CliText::translate("EncodeCommand", "no scale up to %1 gives a stream of %2 bytes or fewer")
                              .arg(QString::number(kLargestQuantiserScale), QString::number(*encode.targetBytes))});
        stream = fit.stream;
        scale = fit.lastScale;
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
