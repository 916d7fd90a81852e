// The steps of extracting one firmware image, in the order the extraction
// relies on: clear the working file, unpack, read, search.
#include "engine/logoextraction.h"

#include "engine/byteview.h"
#include "engine/filebytes.h"
#include "engine/firmwarecontent.h"
#include "engine/logosearch.h"
#include "engine/programfiles.h"
#include "engine/toolcontracts.h"
#include "firmware/containerheader.h"
#include "firmware/family8202convert.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lumvo::engine {

namespace {

FirmwareExtraction outcome(ExtractionStatus status, Failure failure, QByteArray image = {}, QByteArray logo = {})
{
    return {status, std::move(image), std::move(logo), std::move(failure)};
}

}  // namespace

namespace {

// Our container's packed form, or an 8202-family image as the players store it.
bool isPackedForm(const QByteArray& bytes)
{
    namespace fw = lumvo::firmware;
    return fw::formOf(byteViewOf(bytes)) == fw::ContainerForm::Packed ||
           (fw::formOf(byteViewOf(bytes)) == fw::ContainerForm::Raw &&
            fw::family8202::imageFormOf(byteViewOf(bytes)) == fw::family8202::Form::Stored);
}

// Our container's unpacked form, or an 8202-family image as lib02L.dll unpacks it.
bool isUnpackedForm(const QByteArray& bytes)
{
    namespace fw = lumvo::firmware;
    return fw::formOf(byteViewOf(bytes)) == fw::ContainerForm::Unpacked ||
           (fw::formOf(byteViewOf(bytes)) == fw::ContainerForm::Raw &&
            fw::family8202::imageFormOf(byteViewOf(bytes)) == fw::family8202::Form::Unpacked);
}

}  // namespace

int stillCountOf(const QByteArray& unpackedImage)
{
    return int(stillCount(firmwareContentOf(unpackedImage).of(unpackedImage)));
}

FirmwareExtraction extractLogoFromFirmware(const Workspace& workspace, const QString& firmwarePath, int logoNumber)
{
    // Only a ROML.bin written by this run shows success (the unpacker's exit
    // code is not what decides, as other unpackers of the same contract may
    // differ there); one left by another firmware must go first.
    const QString workFile = programFile(workspace.folder, QString::fromLatin1(kUnpackedWorkFile));
    if (const FileResult removed = removeEarlierFile(workFile); !removed)
        return outcome(ExtractionStatus::StaleImageKept, removed.failure);

    const ToolRun unpacked = unpackFirmware(workspace, firmwarePath);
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
    // A firmware that is already unpacked comes back from the unpacker
    // packed; its own bytes are then the unpacked image, as the replacement
    // needs it (and packs it again).
    if (isPackedForm(image.bytes)) {
        FileBytes input = readFileBytes(firmwarePath);
        if (input.ok() && isUnpackedForm(input.bytes))
            image = std::move(input);
    }

    // Only the firmware's content is searched: a container's header can hold
    // the bytes of a start code by chance (a body length of 0x...B301).
    const FirmwareContent content = firmwareContentOf(image.bytes);
    LogoLocation location = locateLogo(content.of(image.bytes), logoNumber);
    if (!location.found()) {
        const QString detail = logoNumber > 1 ? QStringLiteral("still %1 asked for, %2 found")
                                                    .arg(logoNumber)
                                                    .arg(stillCount(content.of(image.bytes)))
                                              : QString();
        return outcome(ExtractionStatus::NoLogo, {FailureKind::NoLogo, firmwarePath, detail}, std::move(image.bytes));
    }
    location.headerOffset += content.offset;
    location.endOffset += content.offset;
    QByteArray logo = logoStreamOf(image.bytes, location);
    return outcome(ExtractionStatus::Extracted, {}, std::move(image.bytes), std::move(logo));
}

QString logoArrayFilePath(const QString& programDirectory, const QString& firmwarePath)
{
    return programFile(programDirectory, kArrayFolder) + QDir::separator() + QStringLiteral("Lumvo_") +
           baseNameOfPath(firmwarePath) + QStringLiteral(".c");
}

QString logoStreamFilePath(const QString& programDirectory, const QString& firmwarePath)
{
    return programFile(programDirectory, kStreamFolder) + QDir::separator() + baseNameOfPath(firmwarePath) +
           QStringLiteral(".mpg");
}

}  // namespace lumvo::engine
