#include "firmwarecheck.h"

#include "engine/filebytes.h"
#include "engine/firmwarecontent.h"
#include "engine/logoextraction.h"
#include "engine/logosearch.h"
#include "engine/stilldecoder.h"
#include "failuretext.h"
#include "firmwarefacts.h"
#include "inputpaths.h"
#include "logofacts.h"

#include <QJsonArray>

#include <algorithm>
#include <vector>

namespace lumvo::cli {

namespace {

// The unpacked header's checksum fields, which a rebuild rewrites.
constexpr qsizetype kChecksumFields[] = {0x20, 0x40};
constexpr qsizetype kChecksumLength = 4;

struct Span {
    qsizetype begin = 0;
    qsizetype end = 0;
};

// The first offset where the images differ outside the allowed spans, or -1.
qsizetype firstDifferenceOutside(const QByteArray& original, const QByteArray& changed, std::vector<Span> allowed)
{
    std::sort(allowed.begin(), allowed.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
    qsizetype from = 0;
    const auto compare = [&](qsizetype to) -> qsizetype {
        for (qsizetype i = from; i < to; ++i)
            if (original[i] != changed[i])
                return i;
        return -1;
    };
    for (const Span& span : allowed) {
        if (span.begin > from)
            if (const qsizetype at = compare(std::min(span.begin, original.size())); at >= 0)
                return at;
        from = std::max(from, span.end);
    }
    return compare(original.size());
}

FirmwareCheck failed(const CliText& reason, const QJsonObject& facts)
{
    FirmwareCheck check;
    check.reason = reason;
    check.facts = facts;
    return check;
}

}  // namespace

FirmwareCheck checkReplacedFirmware(const QString& workFolder, const QString& originalPath, const QString& newPath,
                                    int logoNumber)
{
    const FileBytes file = readFileBytes(newPath);
    if (!file.ok())
        return failed(describeFailure(file.failure), {});
    const FirmwareFacts firmware = firmwareFactsOf(file.bytes);
    QJsonObject facts = firmware.json;
    if (!firmware.checksumsHold)
        return failed(CliText::translate("FirmwareCheck", "the new firmware's %1").arg(firmware.checksumText()), facts);

    const FirmwareExtraction original = extractLogoFromFirmware(workFolder, jobPath(originalPath), logoNumber);
    if (!original.extracted())
        return failed(CliText::translate("FirmwareCheck", "the original: %1").arg(describeFailure(original.failure)),
                      facts);
    if (original.logo.isEmpty())
        return failed(CliText::translate("FirmwareCheck", "the original holds no logo"), facts);
    const FirmwareExtraction replaced = extractLogoFromFirmware(workFolder, jobPath(newPath));
    if (!replaced.extracted() && replaced.status != ExtractionStatus::NoLogo)
        return failed(CliText::translate("FirmwareCheck", "cannot unpack the new firmware: %1")
                          .arg(describeFailure(replaced.failure)),
                      facts);
    // An 8202-family image is compared without its layout record, which
    // carries the modules' stored bytes; those are checked module by module.
    const FirmwareContent content = firmwareContentOf(original.unpackedImage);
    const QByteArray before = original.unpackedImage.first(content.imageLength);
    const QByteArray after = replaced.unpackedImage.first(firmwareContentOf(replaced.unpackedImage).imageLength);
    if (before.size() != after.size())
        return failed(CliText::translate("FirmwareCheck", "the new firmware unpacks to %1 bytes, the original to %2")
                          .arg(QString::number(after.size()), QString::number(before.size())),
                      facts);

    if (content.format == FirmwareFormat::Family8202)
        if (const QString change = storedLayoutChange(original.unpackedImage, replaced.unpackedImage);
            !change.isEmpty())
            return failed(CliText::translate("FirmwareCheck", "the new firmware's modules: %1").arg(change), facts);

    // The places the replacement patches: every copy of the old logo in the firmware's content.
    QList<qsizetype> places = findAllOccurrences(content.of(before), original.logo);
    std::vector<Span> allowed;
    QJsonArray placeOffsets;
    for (qsizetype& place : places) {
        place += content.offset;
        allowed.push_back({place, place + original.logo.size()});
        placeOffsets.append(hexNumber(place));
    }
    if (content.format != FirmwareFormat::Unknown)
        for (const qsizetype field : kChecksumFields)
            allowed.push_back({field, field + kChecksumLength});
    facts.insert(QStringLiteral("logoPlaces"), placeOffsets);
    if (places.isEmpty())
        return failed(CliText::translate("FirmwareCheck", "the original's logo lies outside its firmware content"),
                      facts);
    facts.insert(QStringLiteral("room"), original.logo.size());
    if (const qsizetype at = firstDifferenceOutside(before, after, allowed); at >= 0)
        return failed(CliText::translate("FirmwareCheck",
                                         "the new firmware differs from the original outside the logo, "
                                         "at offset %1 of the unpacked image")
                          .arg(hexNumber(at)),
                      facts);

    const QByteArray newRoom = after.mid(places.first(), original.logo.size());
    for (const qsizetype place : places)
        if (after.mid(place, original.logo.size()) != newRoom)
            return failed(CliText::translate("FirmwareCheck", "the logo's places hold different bytes (at %1 and %2)")
                              .arg(hexNumber(places.first()), hexNumber(place)),
                          facts);
    const qsizetype end = newRoom.indexOf(kSequenceEndCode);
    const QByteArray stream = end < 0 ? newRoom : newRoom.left(end + kSequenceEndCode.size());
    const DecodedStill still = decodeFirstPicture(stream);
    if (!still.decoded())
        return failed(CliText::translate("FirmwareCheck", "the new logo does not decode: %1").arg(still.reason), facts);

    const bool changed = newRoom != original.logo;
    facts.insert(QStringLiteral("logoChanged"), changed);
    facts.insert(QStringLiteral("logoBytes"), stream.size());
    facts.insert(QStringLiteral("logo"), streamFactsJson(still.facts));
    FirmwareCheck check;
    check.passed = true;
    check.facts = facts;
    const CliText summary =
        places.size() == 1
            ? CliText::translate("FirmwareCheck",
                                 "%1; %2; only the logo differs (%3 place); new logo %4, %5 of %6 bytes")
            : CliText::translate("FirmwareCheck",
                                 "%1; %2; only the logo differs (%3 places); new logo %4, %5 of %6 bytes");
    const CliText newLogo = changed ? streamFactsText(still.facts) : CliText::translate("FirmwareCheck", "unchanged");
    check.summary = summary.arg(firmware.format, firmware.checksumText(), QString::number(places.size()), newLogo,
                                QString::number(stream.size()), QString::number(original.logo.size()));
    return check;
}

}  // namespace lumvo::cli
