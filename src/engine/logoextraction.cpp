// The steps of extracting one firmware image, in the order the extraction
// relies on: clear the working file, unpack, read, search.
#include "engine/logoextraction.h"

#include "engine/filebytes.h"
#include "engine/firmwarecontent.h"
#include "engine/logosearch.h"
#include "engine/programfiles.h"
#include "engine/toolcontracts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

FirmwareExtraction outcome(ExtractionStatus status, Failure failure, QByteArray image = {}, QByteArray logo = {})
{
    return {status, std::move(image), std::move(logo), std::move(failure)};
}

}  // namespace

FirmwareExtraction extractLogoFromFirmware(const QString& programDirectory, const QString& firmwarePath)
{
    // Only a ROML.bin written by this run shows success (the unpacker's exit
    // code is not what decides, as other unpackers of the same contract may
    // differ there); one left by another firmware must go first.
    const QString workFile = programFile(programDirectory, QString::fromLatin1(kUnpackedWorkFile));
    if (const FileResult removed = removeEarlierFile(workFile); !removed)
        return outcome(ExtractionStatus::StaleImageKept, removed.failure);

    const ToolRun unpacked = unpackFirmware(programDirectory, firmwarePath);
    if (!QFileInfo::exists(workFile)) {
        // Said plainly when the firmware is simply not there.
        if (!QFileInfo::exists(firmwarePath))
            return outcome(ExtractionStatus::NotUnpacked, {FailureKind::FileMissing, firmwarePath, {}});
        return outcome(ExtractionStatus::NotUnpacked,
                       unpacked.succeeded ? Failure{FailureKind::NoOutput, workFile, {}} : unpacked.failure);
    }

    FileBytes image = readFileBytes(workFile);
    if (!image.ok())
        return outcome(ExtractionStatus::UnreadableImage, image.failure);

    // Only the firmware's content is searched: a container's header can hold
    // the bytes of a start code by chance (a body length of 0x...B301).
    const FirmwareContent content = firmwareContentOf(image.bytes);
    LogoLocation location = locateLogo(content.of(image.bytes));
    if (location.found()) {
        location.headerOffset += content.offset;
        location.endOffset += content.offset;
    }
    if (!location.found())
        return outcome(ExtractionStatus::NoLogo, {FailureKind::NoLogo, firmwarePath, {}}, std::move(image.bytes));
    QByteArray logo = logoStreamOf(image.bytes, location);
    return outcome(ExtractionStatus::Extracted, {}, std::move(image.bytes), std::move(logo));
}

QString logoArrayFilePath(const QString& programDirectory, const QString& firmwarePath)
{
    return programFile(programDirectory, QStringLiteral("TITLE")) + QDir::separator() + QStringLiteral("Lumvo_") +
           baseNameOfPath(firmwarePath) + QStringLiteral(".c");
}

QString logoStreamFilePath(const QString& programDirectory, const QString& firmwarePath)
{
    return programFile(programDirectory, QStringLiteral("MPEG")) + QDir::separator() + baseNameOfPath(firmwarePath) +
           QStringLiteral(".mpg");
}
