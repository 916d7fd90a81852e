// The checks themselves are the engine's (verifyReplacedFirmware, the same
// rules the replacement keeps its outputs by); here the original is
// extracted with the real unpacker, and the outcome is put in the command
// line's words and facts.
#include "firmwarecheck.h"

#include "engine/filebytes.h"
#include "engine/logoextraction.h"
#include "engine/outputverification.h"
#include "failuretext.h"
#include "firmwarefacts.h"
#include "inputpaths.h"
#include "logofacts.h"

#include <QJsonArray>

using namespace lumvo::engine;

namespace lumvo::cli {

namespace {

// A failing check keeps the facts gathered up to the failure, so the report still shows what was
// learned about the new firmware.
FirmwareCheck failed(const ItemFailure& failure, const QJsonObject& facts)
{
    FirmwareCheck check;
    check.failure = failure;
    check.facts = facts;
    return check;
}

// Why the verification failed, in the words of the check that failed.
CliText reasonOf(const OutputVerification& verification, const FirmwareFacts& firmware)
{
    // Each failed check gets its own sentence with the numbers that check found; a check without
    // one falls through to describeFailure on the engine's failure.
    switch (verification.failedCheck) {
    case VerificationCheck::Format:
    case VerificationCheck::Unpacking:
        // The firmware library's own words on the checksums or the layout.
        if (!firmware.checksumsHold)
            return CliText::translate("FirmwareCheck", "the new firmware's %1").arg(firmware.checksumText());
        // When format or unpacking failed but the checksums hold, the library's checksum words do
        // not apply, so the engine's sentence is used instead.
        break;
    case VerificationCheck::Length:
        // For example, 1048576 against 1048320 bytes: the unpacked lengths must match.
        return CliText::translate("FirmwareCheck", "the new firmware unpacks to %1 bytes, the original to %2")
            .arg(QString::number(verification.unpackedLength), QString::number(verification.originalLength));
    case VerificationCheck::ModuleLayout:
        return CliText::translate("FirmwareCheck", "the new firmware's modules: %1").arg(verification.failure.detail);
    case VerificationCheck::OutsideLogo:
        return CliText::translate("FirmwareCheck", "the new firmware differs from the original outside the logo, "
                                                   "at offset %1 of the unpacked image")
            .arg(hexNumber(verification.firstDifference));
    case VerificationCheck::LogoPlaces:
        return CliText::translate("FirmwareCheck", "the original's logo lies outside its firmware content");
    case VerificationCheck::LogoRoom:
        // LogoRoom covers two faults: a firstDifference of zero or more points to a non-zero byte
        // behind the end code, and a negative one means the new logo did not decode.
        if (verification.firstDifference >= 0)
            return CliText::translate("FirmwareCheck",
                                      "the new logo's room holds a byte other than zero behind its end code, "
                                      "at offset %1 of the unpacked image")
                .arg(hexNumber(verification.firstDifference));
        return CliText::translate("FirmwareCheck", "the new logo does not decode: %1").arg(verification.newLogoProblem);
    case VerificationCheck::LogoAtPlaces:
        // Names the first place and the place whose bytes differ from it.
        return CliText::translate("FirmwareCheck", "the logo's places hold different bytes (at %1 and %2)")
            .arg(hexNumber(verification.places.first()), hexNumber(verification.failedPlace));
    case VerificationCheck::LogoDecodes:
        return CliText::translate("FirmwareCheck", "the new logo does not decode: %1").arg(verification.newLogoProblem);
    case VerificationCheck::None:
    // None and NewLogo have no sentence of their own here and use the engine's failure sentence.
    case VerificationCheck::NewLogo:
        break;
    }
    return describeFailure(verification.failure);
}

}  // namespace

FirmwareCheck checkReplacedFirmware(const Workspace& workspace, const QString& originalPath, const QString& newPath,
                                    int logoNumber)
{
    // The new firmware is read once; the same bytes give both its facts and the verification.
    const FileBytes file = readFileBytes(newPath);
    if (!file.ok())
        return failed(itemFailure(file.failure), {});
    const FirmwareFacts firmware = firmwareFactsOf(file.bytes);
    QJsonObject facts = firmware.json;

    // The original is extracted with the same logoNumber, giving the unpacked image and logo that
    // the new firmware is compared against.
    const FirmwareExtraction original = extractLogoFromFirmware(workspace, jobPath(originalPath), logoNumber);
    // The original's failure keeps its own kind but is prefixed, so the user sees it concerns the
    // original and not the new file.
    if (!original.extracted())
        return failed({original.failure.kind,
                       CliText::translate("FirmwareCheck", "the original: %1").arg(describeFailure(original.failure))},
                      facts);
    if (original.logo.isEmpty())
        return failed({FailureKind::NoLogo, CliText::translate("FirmwareCheck", "the original holds no logo")}, facts);

    const OutputVerification verification =
        verifyReplacedFirmware(newPath, file.bytes, {original.unpackedImage, original.logo});
    // The places once they were searched: none only when that check failed.
    if (!verification.places.isEmpty() || verification.failedCheck == VerificationCheck::LogoPlaces) {
        QJsonArray placeOffsets;
        for (const qsizetype place : verification.places)
            placeOffsets.append(hexNumber(place));
        facts.insert(QStringLiteral("logoPlaces"), placeOffsets);
    }
    // room is the original logo's byte length, the size the summary later sets the new logo
    // against.
    if (!verification.places.isEmpty())
        facts.insert(QStringLiteral("room"), original.logo.size());
    if (!verification.passed())
        return failed({verification.failure.kind, reasonOf(verification, firmware)}, facts);

    // These facts are added only once every check has passed.
    facts.insert(QStringLiteral("logoChanged"), verification.logoChanged);
    facts.insert(QStringLiteral("logoBytes"), verification.newLogoStream.size());
    facts.insert(QStringLiteral("logo"), streamFactsJson(verification.newLogoFacts));
    FirmwareCheck check;
    check.passed = true;
    check.facts = facts;
    // Separate singular and plural sentences keep each one whole for translation; a logoPlaces of
    // 1 gives "(1 place)", and 2 gives "(2 places)".
    const CliText summary =
        verification.logoPlaces == 1
            ? CliText::translate("FirmwareCheck",
                                 "%1; %2; only the logo differs (%3 place); new logo %4, %5 of %6 bytes")
            : CliText::translate("FirmwareCheck",
                                 "%1; %2; only the logo differs (%3 places); new logo %4, %5 of %6 bytes");
    // A logo that did not change is called "unchanged" instead of being described by its stream
    // facts.
    const CliText newLogo = verification.logoChanged ? streamFactsText(verification.newLogoFacts)
                                                     : CliText::translate("FirmwareCheck", "unchanged");
    check.summary =
        summary.arg(firmware.format, firmware.checksumText(), QString::number(verification.logoPlaces), newLogo,
                    QString::number(verification.newLogoStream.size()), QString::number(original.logo.size()));
    return check;
}

}  // namespace lumvo::cli
