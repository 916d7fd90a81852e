// The steps of extracting one firmware image, in the order the extract
// command relies on: clear the working file, unpack, read, search.
#include "engine/logoextraction.h"

#include "engine/logosearch.h"
#include "engine/programfiles.h"
#include "engine/toolcontracts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

FirmwareExtraction outcome(ExtractionStatus status, QByteArray image = {}, QByteArray logo = {})
{
    return {status, std::move(image), std::move(logo)};
}

}  // namespace

FirmwareExtraction extractLogoFromFirmware(const QString& programDirectory, const QString& firmwarePath)
{
    // The unpacker's result says nothing reliable; only a ROML.bin written by
    // this run shows success. One left by another firmware must go first.
    const QString workFile = programFile(programDirectory, QString::fromLatin1(kUnpackedWorkFile));
    const QFileInfo workInfo(workFile);
    if ((workInfo.exists() || workInfo.isSymLink()) && !QFile::remove(workFile))
        return outcome(ExtractionStatus::StaleImageKept);

    unpackFirmware(programDirectory, firmwarePath);

    if (!QFileInfo::exists(workFile))
        return outcome(ExtractionStatus::NotUnpacked);
    QFile file(workFile);
    if (!file.open(QIODevice::ReadOnly))
        return outcome(ExtractionStatus::UnreadableImage);
    QByteArray image = file.readAll();
    const bool readWhole = file.error() == QFileDevice::NoError;
    file.close();
    if (!readWhole)
        return outcome(ExtractionStatus::UnreadableImage);

    const LogoLocation location = locateLogo(image);
    if (!location.found())
        return outcome(ExtractionStatus::NoLogo, std::move(image));
    QByteArray logo = logoStreamOf(image, location);
    return outcome(ExtractionStatus::Extracted, std::move(image), std::move(logo));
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
