// The tool runs follow the contract order: checksum the unpacked image, pack,
// checksum the packed image. Every run must succeed (a raw image passes
// through each tool with success), and the packed image must be there, whole,
// not empty and verified: an image with a stale checksum must never reach NEWROM.
#include "engine/firmwarerebuild.h"

#include "engine/filebytes.h"
#include "engine/programfiles.h"
#include "engine/toolcontracts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lumvo::engine {

namespace {

void removeWorkingFiles(const QString& programDirectory)
{
    for (const char* name : {kUnpackedWorkFile, kNewImageFile, kPackedImageFile})
        QFile::remove(programFile(programDirectory, QString::fromLatin1(name)));
}

FirmwareRebuild packAndCopy(const Workspace& workspace, const QByteArray& newImage, const RebuildExpectation& expected,
                            const QString& outputPath)
{
    const QString packedPath = programFile(workspace.folder, kPackedImageFile);
    if (const FileResult removed = removeEarlierFile(packedPath); !removed)
        return {removed.failure, {}};
    if (const FileResult written = writeWorkingFile(programFile(workspace.folder, kNewImageFile), newImage); !written)
        return {written.failure, {}};

    // Each step works on the previous one's file, so the first failure ends the rebuild.
    for (const auto& step : {checksumUnpackedImage, packUnpackedImage, checksumPackedImage})
        if (const ToolRun run = step(workspace); !run.succeeded)
            return {run.failure, {}};

    if (!QFileInfo(packedPath).isFile())
        return {{FailureKind::NoOutput, packedPath, {}}, {}};
    const FileBytes packed = readFileBytes(packedPath);
    if (!packed.ok())
        return {packed.failure, {}};
    if (packed.bytes.isEmpty())
        return {{FailureKind::EmptyOutput, packedPath, {}}, {}};
    FirmwareRebuild rebuild;
    rebuild.verification = verifyRebuiltFirmware(packedPath, packed.bytes, expected);
    if (!rebuild.verification.passed())
        rebuild.failure = rebuild.verification.failure;
    else if (workspace.stop.stopRequested())
        // Verified but no longer wanted: the output is not written.
        rebuild.failure = {FailureKind::Stopped, outputPath, {}};
    else
        rebuild.failure = writeFileAtomically(outputPath, packed.bytes).failure;
    return rebuild;
}

}  // namespace

QString newFirmwarePath(const QString& programDirectory, const QString& firmwarePath, const QString& picturePath)
{
    return programFile(programDirectory, kNewFirmwareFolder) + QDir::separator() + QStringLiteral("8202L_") +
           baseNameOfPath(firmwarePath) + QLatin1Char('_') + baseNameOfPath(picturePath) + QStringLiteral(".bin");
}

FirmwareRebuild rebuildFirmware(const Workspace& workspace, const QByteArray& newImage,
                                const RebuildExpectation& expected, const QString& outputPath)
{
    FirmwareRebuild rebuild = packAndCopy(workspace, newImage, expected, outputPath);
    removeWorkingFiles(workspace.folder);
    return rebuild;
}

}  // namespace lumvo::engine
