// Each item is one firmware and one picture in a private folder: extract the
// firmware, run the replacement job on the picture, check the output against
// the original, then write it to the output folder. Outputs of two items
// that would have the same name fail both items before any work is done.
#include "replacecommand.h"

#include "engine/filebytes.h"
#include "engine/firmwarerebuild.h"
#include "extractcommand.h"
#include "failuretext.h"
#include "firmwarecheck.h"
#include "inputpaths.h"
#include "itembatch.h"
#include "logofacts.h"
#include "memorybudget.h"
#include "outputfile.h"
#include "report.h"
#include "silentobserver.h"

#include "jobs/replacejob.h"

#include <QFileInfo>
#include <QHash>

using namespace lumvo::engine;

namespace lumvo::cli {

namespace {

using lumvo::jobs::ReplaceItemOutcome;
using lumvo::jobs::ReplaceStatus;

// The fit options as the job's encoding settings.
lumvo::jobs::LogoEncodingSettings encodingSettings(const FittingChoices& fit)
{
    // Copies fit into the FittingChoices part of the settings. Any members that
    // LogoEncodingSettings adds keep their default values.
    lumvo::jobs::LogoEncodingSettings settings;
    static_cast<FittingChoices&>(settings) = fit;
    return settings;
}

// Written gives an empty failure. TooLarge gets its own sentence, naming the room and the trials.
// Every other status takes the failure the job reported.
ItemFailure statusFailure(const ReplaceItemOutcome& outcome, qsizetype room)
{
    switch (outcome.status) {
    case ReplaceStatus::Written:
        return {};
    case ReplaceStatus::TooLarge:
        // A smallest length above zero is named in the sentence; otherwise the sentence gives only
        // the trial count and the last scale.
        if (outcome.fit.smallestLength > 0)
            return {FailureKind::DoesNotFit,
                    CliText::translate("ReplaceCommand",
                                       "the picture does not fit the logo's %1 bytes: the smallest stream reached is "
                                       "%2 bytes (%3 trials, last scale %4)")
                        .arg(QString::number(room), QString::number(outcome.fit.smallestLength),
                             QString::number(outcome.fit.trials), QString::number(outcome.fit.lastScale))};
        return {FailureKind::DoesNotFit,
                CliText::translate("ReplaceCommand",
                                   "the picture does not fit the logo's %1 bytes within %2 trials (last scale %3)")
                    .arg(QString::number(room), QString::number(outcome.fit.trials),
                         QString::number(outcome.fit.lastScale))};
    case ReplaceStatus::PictureMissing:
    case ReplaceStatus::ConversionFailed:
    case ReplaceStatus::EncodingFailed:
    case ReplaceStatus::RebuildFailed:
    case ReplaceStatus::Stopped:
        break;
    }
    return itemFailure(outcome.failure);
}

// One item of the run: a firmware paired with a picture. The name the user sees joins the two
// paths with " + ".
struct Pair {
    QString firmware;
    QString picture;
    QString name() const { return firmware + QStringLiteral(" + ") + picture; }
    // The window's name for the output, without its folder.
    QString outputName() const { return QFileInfo(newFirmwarePath(QString(), firmware, picture)).fileName(); }
};

ItemResult replaceOne(const Pair& pair, const ReplaceOptions& replace, const CommonOptions& options,
                      const WorkFolder& folder)
{
    const QString name = pair.name();
    const QString destination = outputPath(replace.outputFolder, pair.outputName());
    // An existing destination without --force fails the item before any extraction or encoding.
    // writeOutput checks the name again when the file is put in place.
    if (const auto refused = refuseExisting({destination}, options.force))
        return failedItem(name, *refused);

    lumvo::jobs::ExtractItemOutcome extraction =
        extractInFolder(folder.workspace(), pair.firmware, false, false, {}, replace.logoNumber);
    if (!extraction.extracted)
        return failedItem(name, itemFailure(extraction.failure));
    if (extraction.extracted->logo.isEmpty())
        return failedItem(name,
                          {FailureKind::NoLogo, CliText::translate("ReplaceCommand", "the firmware holds no logo")});
    // The byte size of the logo already in the firmware is the room the new stream must fit into.
    const qsizetype room = extraction.extracted->logo.size();

    lumvo::jobs::ReplaceRequest request;
    request.workspace = folder.workspace();
    request.pictures = {{{jobPath(pair.picture), true}}};
    request.firmwareSelected = true;
    // The extracted firmware is moved into the request, so extraction.extracted is not read after
    // this line.
    request.extracted = std::move(extraction.extracted);
    request.encoding = encodingSettings(replace.fit);
    SilentObserver<ReplaceItemOutcome> observer;
    const lumvo::jobs::ReplaceResult result = lumvo::jobs::runReplaceJob(request, observer);
    // A job that returns no outcome for its single picture is reported as not started.
    if (result.items.empty())
        return failedItem(name, itemFailure({FailureKind::NotStarted, name, {}}));
    const ReplaceItemOutcome& outcome = result.items.front();

    // These facts are gathered before the status is checked, so a failed item still reports its
    // room, trials and scale in --json.
    QJsonObject facts{{QStringLiteral("firmware"), pair.firmware},
                      {QStringLiteral("picture"), pair.picture},
                      {QStringLiteral("room"), room},
                      {QStringLiteral("trials"), outcome.fit.trials},
                      {QStringLiteral("scale"), outcome.fit.lastScale}};
    if (outcome.status != ReplaceStatus::Written)
        return failedItem(name, statusFailure(outcome, room), facts);
    facts.insert(QStringLiteral("logoBytes"), outcome.fit.stream.size());
    if (outcome.fit.softened)
        facts.insert(QStringLiteral("softened"), softenedFacts(*outcome.fit.softened));

    // The new firmware in the private folder is checked against the original. Its check facts go
    // into --json whether the check passes or not.
    const FirmwareCheck check =
        checkReplacedFirmware(folder.workspace(), pair.firmware, outcome.outputPath, replace.logoNumber);
    facts.insert(QStringLiteral("check"), check.facts);
    if (!check.passed)
        return failedItem(
            name,
            {check.failure.kind,
             CliText::translate("ReplaceCommand", "the new firmware failed its check: %1").arg(check.failure.reason)},
            facts);
    // The job's output is read back from the private folder and written to the destination. The
    // firmware and the picture are passed as inputs, so --force never writes over either of them.
    const FileBytes made = readFileBytes(outcome.outputPath);
    if (!made.ok())
        return failedItem(name, itemFailure(made.failure), facts);
    if (const auto problem = writeOutput(destination, made.bytes, options.force, {pair.firmware, pair.picture}))
        return failedItem(name, *problem, facts);

    ItemResult item;
    item.name = name;
    item.ok = true;
    item.facts = facts;
    item.outputs << destination;
    // When the firmware format is unknown, the summary says that no checksum was updated, and
    // checksumsUpdated is false in --json.
    const bool unknownFormat = result.firmwareFormat == FirmwareFormat::Unknown;
    const CliText summary =
        unknownFormat ? CliText::translate("ReplaceCommand",
                                           "%1 (scale %2, %3 of %4 bytes, checked); unknown format: no checksum was "
                                           "updated")
                      : CliText::translate("ReplaceCommand", "%1 (scale %2, %3 of %4 bytes, checked)");
    item.summary = summary
                       .arg(QDir::toNativeSeparators(destination), QString::number(outcome.fit.lastScale),
                            QString::number(outcome.fit.stream.size()), QString::number(room))
                       .shown();
    // A softened fit appends its own clause after "; ", for example "...; softened to fit
    // (strength 40%, ...)".
    if (outcome.fit.softened)
        item.summary += QStringLiteral("; ") + softenedText(*outcome.fit.softened).shown();
    item.facts.insert(QStringLiteral("checksumsUpdated"), !unknownFormat);
    return item;
}

}  // namespace

int runReplaceCommand(const ReplaceOptions& replace, const CommonOptions& options)
{
    // Every firmware is paired with every picture, so 2 firmwares and 3 pictures make 6 items,
    // ordered firmware by firmware.
    std::vector<Pair> pairs;
    for (const QString& firmware : replace.firmwares)
        for (const QString& picture : replace.pictures)
            pairs.push_back({firmware, picture});

    // Output names are counted over all pairs. Every pair whose name occurs more than once becomes
    // an item that only returns SameOutput. It has no memory estimate and never extracts or
    // encodes.
    QHash<QString, int> uses;
    for (const Pair& pair : pairs)
        ++uses[pair.outputName()];
    std::vector<BatchItem> items;
    for (const Pair& pair : pairs) {
        if (uses.value(pair.outputName()) > 1) {
            const ItemFailure failure = itemFailure({FailureKind::SameOutput, pair.outputName(), {}});
            items.push_back(
                {pair.name(), [name = pair.name(), failure](const WorkFolder&) { return failedItem(name, failure); }});
            continue;
        }
        // replace and options are captured by reference. runBatch returns every result before this
        // function returns, so the references stay valid while the items run.
        items.push_back({pair.name(),
                         [pair, &replace, &options](const WorkFolder& folder) {
                             return replaceOne(pair, replace, options, folder);
                         },
                         itemMemoryEstimate({pair.firmware}, {pair.picture})});
    }
    return finishReport(QStringLiteral("replace"), runBatch(items, options), options);
}

}  // namespace lumvo::cli
