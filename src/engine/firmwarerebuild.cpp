// The tool runs follow the contract order: checksum the unpacked image, pack,
// checksum the packed image. Their exit codes are not what decides success:
// a checksum tool passes raw images through untouched, and the packed image
// is judged by being there and not empty.
#include "engine/firmwarerebuild.h"

#include "engine/atomicfile.h"
#include "engine/programfiles.h"
#include "engine/toolcontracts.h"

#include <QDir>
#include <QFile>

namespace {

void removeWorkingFiles(const QString& programDirectory)
{
    for (const char* name : {kUnpackedWorkFile, kNewImageFile, kPackedImageFile})
        QFile::remove(programFile(programDirectory, QString::fromLatin1(name)));
}

FirmwareRebuildStatus packAndCopy(const QString& programDirectory, const QByteArray& newImage,
                                  const QString& outputPath)
{
    const QString packedPath = programFile(programDirectory, kPackedImageFile);
    if (QFile::exists(packedPath) && !QFile::remove(packedPath))
        return FirmwareRebuildStatus::Failed;
    if (!writeFileAtomically(programFile(programDirectory, kNewImageFile), newImage))
        return FirmwareRebuildStatus::Failed;

    checksumUnpackedImage(programDirectory);
    packUnpackedImage(programDirectory);
    checksumPackedImage(programDirectory);

    QFile packedFile(packedPath);
    if (!packedFile.open(QIODevice::ReadOnly))
        return FirmwareRebuildStatus::Failed;
    const QByteArray packed = packedFile.readAll();
    packedFile.close();
    if (packed.isEmpty())
        return FirmwareRebuildStatus::Failed;
    return writeFileAtomically(outputPath, packed) ? FirmwareRebuildStatus::Written : FirmwareRebuildStatus::Failed;
}

}  // namespace

QString newFirmwarePath(const QString& programDirectory, const QString& firmwarePath, const QString& picturePath)
{
    return programFile(programDirectory, QStringLiteral("NEWROM")) + QDir::separator() + QStringLiteral("8202L_") +
           baseNameOfPath(firmwarePath) + QLatin1Char('_') + baseNameOfPath(picturePath) + QStringLiteral(".bin");
}

FirmwareRebuildStatus rebuildFirmware(const QString& programDirectory, const QByteArray& newImage,
                                      const QString& outputPath)
{
    const FirmwareRebuildStatus status = packAndCopy(programDirectory, newImage, outputPath);
    removeWorkingFiles(programDirectory);
    return status;
}
