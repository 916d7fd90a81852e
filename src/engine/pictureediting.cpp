// The steps of one picture of the edit batch, in the order the edit command
// relies on: convert, clear the old stream, encode, build the text, write.
#include "engine/pictureediting.h"

#include "engine/arraytext.h"
#include "engine/atomicfile.h"
#include "engine/pictureconverter.h"
#include "engine/programfiles.h"
#include "engine/toolcontracts.h"

#include <QFile>
#include <QFileInfo>

namespace {

PictureEditOutcome outcome(PictureEditStatus status, const QString& arrayFilePath, QByteArray arrayText = {})
{
    return {status, arrayFilePath, std::move(arrayText)};
}

}  // namespace

QString arrayFilePathFor(const QString& saveDirectory, const QString& picturePath)
{
    return saveDirectory + QStringLiteral("Lumvo_") + baseNameOfPath(picturePath) + QStringLiteral(".c");
}

PictureEditOutcome editPicture(const QString& programDirectory, const QString& picturePath,
                               const QString& saveDirectory, const QByteArray& arrayName,
                               const PictureEditCallbacks& callbacks)
{
    const QString arrayFilePath = arrayFilePathFor(saveDirectory, picturePath);
    if (!QFileInfo::exists(picturePath))
        return outcome(PictureEditStatus::PictureMissing, arrayFilePath);

    if (convertPictureToPpm(picturePath, programFile(programDirectory, kPpmFile)) != 1)
        return outcome(PictureEditStatus::ConversionFailed, arrayFilePath);

    // An encoder that reports success without writing must not leave the
    // previous picture's stream to be converted under this picture's name.
    const QString streamPath = programFile(programDirectory, kStreamFile);
    if (QFileInfo::exists(streamPath) && !QFile::remove(streamPath))
        return outcome(PictureEditStatus::EncodingFailed, arrayFilePath);

    if (runEncoder(programDirectory) != 1)
        return outcome(PictureEditStatus::EncodingFailed, arrayFilePath);
    if (callbacks.encoded)
        callbacks.encoded();

    if (!QFileInfo::exists(streamPath))
        return outcome(PictureEditStatus::NoStream, arrayFilePath);
    QFile streamFile(streamPath);
    if (!streamFile.open(QIODevice::ReadOnly))
        return outcome(PictureEditStatus::EncodingFailed, arrayFilePath);
    const QByteArray stream = streamFile.readAll();
    streamFile.close();

    QByteArray arrayText = buildArrayText(stream, arrayName, callbacks.arrayProgress);
    const bool written = writeFileAtomically(arrayFilePath, arrayText);
    return outcome(written ? PictureEditStatus::Written : PictureEditStatus::WriteFailed, arrayFilePath,
                   std::move(arrayText));
}
