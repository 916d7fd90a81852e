// The extraction job writes its files in the item's private folder; they are
// then written to the folders asked for, all or none: an existing file
// (without --force) fails the item before any output is written, and an
// output that cannot be written keeps the others from being put in place.
#include "extractcommand.h"

#include "engine/filebytes.h"
#include "engine/programfiles.h"
#include "engine/stilldecoder.h"
#include "failuretext.h"
#include "inputpaths.h"
#include "itembatch.h"
#include "logofacts.h"
#include "memorybudget.h"
#include "outputfile.h"
#include "report.h"
#include "silentobserver.h"

#include <QBuffer>
#include <QFileInfo>

#include <utility>

using namespace lumvo::engine;

namespace lumvo::cli {

namespace {

using lumvo::jobs::ExtractItemOutcome;

// PNG bytes of the logo's first picture, or why there are none.
std::pair<QByteArray, ItemFailure> pngOfLogo(const QByteArray& logo)
{
    // When the logo stream cannot be decoded, still.reason holds the decoder's own words, and they
    // are added to the failure sentence.
    const DecodedStill still = decodeFirstPicture(logo);
    if (!still.decoded())
        return {{},
                {FailureKind::LogoDoesNotDecode,
                 CliText::translate("ExtractCommand", "the logo does not decode: %1").arg(still.reason)}};
    // The PNG is encoded into memory through a QBuffer over png, so nothing reaches the disk until
    // every output is written together.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // save returns false when the picture cannot be stored as PNG, for example a null picture; the
    // empty bytes then come with CannotWrite.
    if (!still.picture.save(&buffer, "PNG"))
        return {{},
                {FailureKind::CannotWrite,
                 CliText::translate("ExtractCommand", "the logo's picture could not be made into a PNG")}};
    // The default-constructed failure is the success case; extractOne tests its kind against None.
    return {png, {}};
}

ItemResult extractOne(const QString& path, const ExtractOptions& extract, const CommonOptions& options,
                      const WorkFolder& folder)
{
    // A null folder means the option was not given; an empty but non-null folder still asks the
    // job for that file.
    const bool arrayFile = !extract.arrayFolder.isNull();
    const bool streamFile = !extract.streamFolder.isNull();
    const ExtractItemOutcome outcome =
        extractInFolder(folder.workspace(), path, arrayFile, streamFile, extract.arrayName, extract.logoNumber);
    // A failed job ends the item, and so does any file the job could not write, reported by the
    // first of them.
    if (!outcome.extracted)
        return failedItem(path, itemFailure(outcome.failure));
    if (!outcome.unwrittenFiles.empty())
        return failedItem(path, itemFailure(outcome.unwrittenFiles.front().failure));
    const QByteArray& logo = outcome.extracted->logo;
    // Extraction can succeed with an empty logo; the item then fails as NoLogo instead of writing
    // empty files.
    if (logo.isEmpty())
        return failedItem(path,
                          {FailureKind::NoLogo,
                           CliText::translate("ExtractCommand",
                                              "no logo: the first end code comes before the first sequence header")});

    // Every output, in the order they are written.
    std::vector<OutputFile> outputs;
    // add reads a file the job wrote in the item's private folder and queues its bytes under the
    // same file name in the destination folder; it fails only when that file cannot be read.
    const auto add = [&](const QString& madePath, const QString& destinationFolder) -> std::optional<ItemFailure> {
        const FileBytes made = readFileBytes(madePath);
        if (!made.ok())
            return itemFailure(made.failure);
        outputs.push_back({outputPath(destinationFolder, QFileInfo(madePath).fileName()), made.bytes});
        return std::nullopt;
    };
    // Stream, array, then PNG: this is the order in which outputs are written and listed in the
    // report.
    if (streamFile)
        if (const auto problem = add(logoStreamFilePath(folder.path(), path), extract.streamFolder))
            return failedItem(path, *problem);
    if (arrayFile)
        if (const auto problem = add(logoArrayFilePath(folder.path(), path), extract.arrayFolder))
            return failedItem(path, *problem);
    if (!extract.pngFolder.isNull()) {
        const auto [png, problem] = pngOfLogo(logo);
        if (problem.kind != FailureKind::None)
            return failedItem(path, problem);
        outputs.push_back({outputPath(extract.pngFolder, baseNameOfPath(path) + QStringLiteral(".png")), png});
    }

    // Every destination is checked before any write, so without --force a single existing file
    // leaves all outputs unwritten.
    QStringList destinations;
    for (const OutputFile& output : outputs)
        destinations << output.path;
    if (const auto refused = refuseExisting(destinations, options.force))
        return failedItem(path, *refused);
    if (const auto problem = writeOutputs(outputs, options.force, {path}))
        return failedItem(path, *problem);
    ItemResult result;
    result.name = path;
    result.outputs = destinations;
    // Stream facts are optional: a logo that cannot be parsed still succeeds, only without the
    // "logo" object and with the shorter summary.
    const StreamFactsOutcome stream = readStreamFacts(logo);
    result.ok = true;
    result.facts.insert(QStringLiteral("logoBytes"), logo.size());
    if (stream.read())
        result.facts.insert(QStringLiteral("logo"), streamFactsJson(stream.facts));
    // With a stream and a PNG asked for, this gives "out/fw.mpg, png/fw.png".
    const QString written = destinations.join(QStringLiteral(", "));
    const CliText summary =
        stream.read()
            ? CliText::translate("ExtractCommand", "logo of %1 bytes, %2 -> %3")
                  .arg(QString::number(logo.size()), streamFactsText(stream.facts), written)
            : CliText::translate("ExtractCommand", "logo of %1 bytes -> %2").arg(QString::number(logo.size()), written);
    result.summary = summary.shown();
    return result;
}

}  // namespace

// Builds a one-firmware request and runs the window's extract job under a SilentObserver, so
// nothing is shown while it runs; only the job's first item is returned.
ExtractItemOutcome extractInFolder(const Workspace& workspace, const QString& firmwarePath, bool arrayFile,
                                   bool streamFile, const QByteArray& arrayName, int logoNumber)
{
    lumvo::jobs::ExtractRequest request;
    request.workspace = workspace;
    request.firmwares = {{{jobPath(firmwarePath), true}}};
    request.writeArrayFile = arrayFile;
    request.writeStreamFile = streamFile;
    request.arrayName = arrayName;
    request.logoNumber = logoNumber;
    SilentObserver<ExtractItemOutcome> observer;
    lumvo::jobs::ExtractResult result = lumvo::jobs::runExtractJob(request, observer);
    // An empty item list gives a default outcome instead of reading past the end.
    return result.items.empty() ? ExtractItemOutcome{} : std::move(result.items.front());
}

int runExtractCommand(const ExtractOptions& extract, const CommonOptions& options)
{
    // Each firmware is its own batch item with its own work folder; the lambda copies path but
    // refers to extract and options, which live for the whole runBatch call.
    std::vector<BatchItem> items;
    for (const QString& path : extract.firmwares)
        items.push_back({path,
                         [path, &extract, &options](const WorkFolder& folder) {
                             return extractOne(path, extract, options, folder);
                         },
                         itemMemoryEstimate({path})});
    return finishReport(QStringLiteral("extract"), runBatch(items, options), options);
}

}  // namespace lumvo::cli
