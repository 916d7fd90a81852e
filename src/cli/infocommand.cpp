// An item fails when its file cannot be read, its checksums or layout do not
// hold, or no logo that reads as an MPEG-1 stream is found: a script can use
// the exit code to check that a firmware still has its logo.
#include "infocommand.h"

#include "engine/filebytes.h"
#include "engine/logoextraction.h"
#include "failuretext.h"
#include "firmwarefacts.h"
#include "inputpaths.h"
#include "itembatch.h"
#include "logofacts.h"
#include "memorybudget.h"
#include "report.h"

#include <algorithm>

using namespace lumvo::engine;

namespace lumvo::cli {

namespace {

// The 8202-family image's own facts, on lines of their own under the summary:
// version and customer texts, both sums, the module table and every still.
QString family8202Lines(const lumvo::firmware::FirmwareInfo& info)
{
    using lumvo::firmware::ImageKind;
    // Returns an empty string for other kinds, so the summary gains no lines.
    if (info.kind != ImageKind::Family8202Stored && info.kind != ImageKind::Family8202Unpacked)
        return {};
    // The sum at 0x20 is printed only for the stored kind; the unpacked kind shows "-" in its
    // place.
    QString lines =
        QStringLiteral("\n  ") +
        CliText::translate("InfoCommand", "version \"%1\", customer \"%2\"; sum at 0x20 %3, at 0x40 %4")
            .arg(QString::fromStdString(info.versionText), QString::fromStdString(info.customerText),
                 info.kind == ImageKind::Family8202Stored ? hexNumber(info.outerSumValue) : QStringLiteral("-"),
                 hexNumber(info.innerSumValue))
            .shown();
    if (info.hasModuleTable) {
        // Modules that are not raw count as deflated, e.g. 12 slots with 4 raw gives "12 slots, 8
        // deflated".
        const auto deflated = std::count_if(info.modules.begin(), info.modules.end(),
                                            [](const lumvo::firmware::ModuleFacts& module) { return !module.raw; });
        lines += QStringLiteral("\n  ") +
                 CliText::translate("InfoCommand", "module table at %1: %2 slots, %3 deflated, every CRC good")
                     .arg(hexNumber(qint64(info.tableOffset)), QString::number(info.modules.size()),
                          QString::number(deflated))
                     .shown();
    }
    // Stills are numbered from 1 in the text, while the JSON lists them in the same order from
    // index 0.
    for (std::size_t k = 0; k < info.stills.size(); ++k) {
        const lumvo::firmware::StillFacts& still = info.stills[k];
        lines += QStringLiteral("\n  ") + CliText::translate("InfoCommand", "still %1 %2: at %3, %4 bytes, %5 x %6")
                                              .arg(QString::number(k + 1), stillPlaceText(still),
                                                   hexNumber(qint64(still.place.offset)),
                                                   QString::number(still.place.length), QString::number(still.width),
                                                   QString::number(still.height))
                                              .shown();
    }
    return lines;
}

// The checks run in a fixed order: read, format and checksums, extraction, an empty logo, then the
// stream headers. Each failure after the read carries the facts gathered so far, so the JSON still
// shows format, checksums and file size.
ItemResult inspectOne(const QString& path, const WorkFolder& folder)
{
    const FileBytes file = readFileBytes(path);
    if (!file.ok())
        return failedItem(path, itemFailure(file.failure));
    const FirmwareFacts firmware = firmwareFactsOf(file.bytes);
    QJsonObject facts = firmware.json;
    facts.insert(QStringLiteral("fileBytes"), file.bytes.size());
    // Damaged firmware stops here, before the extraction tool runs on it.
    if (!firmware.checksumsHold)
        return failedItem(path,
                          {FailureKind::FirmwareDamaged,
                           CliText::translate("InfoCommand", "%1: %2").arg(firmware.format, firmware.checksumText())},
                          facts);

    // The logo as the extraction finds it: unpacked by the tool, searched in the content.
    const FirmwareExtraction extraction = extractLogoFromFirmware(folder.workspace(), jobPath(path));
    // The extraction's own failure kind and words pass through unchanged.
    if (!extraction.extracted())
        return failedItem(path, itemFailure(extraction.failure), facts);
    if (extraction.logo.isEmpty())
        return failedItem(path,
                          {FailureKind::NoLogo, CliText::translate("InfoCommand", "no logo: the first end code comes "
                                                                                  "before the first sequence header")},
                          facts);
    const StreamFactsOutcome stream = readStreamFacts(extraction.logo);
    // The library's logo offset is used when it found one; otherwise the offset is the first place
    // the extracted bytes occur in the unpacked image.
    const qsizetype offset = firmware.info.logo.found ? qsizetype(firmware.info.logo.offset)
                                                      : extraction.unpackedImage.indexOf(extraction.logo);
    // Offset and length are recorded before the header check, so an item whose headers do not read
    // still reports where its logo is.
    facts.insert(QStringLiteral("logoOffset"), hexNumber(offset));
    facts.insert(QStringLiteral("logoBytes"), extraction.logo.size());
    if (!stream.read())
        return failedItem(path,
                          {FailureKind::LogoDoesNotDecode,
                           CliText::translate("InfoCommand", "the logo's headers do not read: %1").arg(stream.reason)},
                          facts);
    facts.insert(QStringLiteral("logo"), streamFactsJson(stream.facts));

    ItemResult result;
    result.name = path;
    result.ok = true;
    result.facts = facts;
    result.summary = CliText::translate("InfoCommand", "%1; %2; logo at %3, %4 bytes, %5")
                         .arg(firmware.format, firmware.checksumText(), hexNumber(offset),
                              QString::number(extraction.logo.size()), streamFactsText(stream.facts))
                         .shown();
    // The family lines start with a newline each, so they sit indented under the one-line summary.
    result.summary += family8202Lines(firmware.info);
    return result;
}

}  // namespace

// One batch item per firmware in the order given; each lambda holds its own copy of the path, and
// its memory estimate comes from that one path. finishReport gets the results in the same order.
int runInfoCommand(const InfoOptions& info, const CommonOptions& options)
{
    std::vector<BatchItem> items;
    for (const QString& path : info.firmwares)
        items.push_back(
            {path, [path](const WorkFolder& folder) { return inspectOne(path, folder); }, itemMemoryEstimate({path})});
    return finishReport(QStringLiteral("info"), runBatch(items, options), options);
}

}  // namespace lumvo::cli
