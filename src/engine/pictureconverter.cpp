// Picture reading goes through QImageReader with the format decided from the
// content and automatic EXIF orientation, once for the converter and once for
// the size query, so the two always agree.
#include "engine/pictureconverter.h"

#include "engine/filebytes.h"
#include "engine/picturecompleteness.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace lumvo::engine {

namespace {

// The largest picture file read whole: far above any photo, and a device
// or a pipe is refused before it is opened (reading /dev/zero would never
// end, opening a FIFO would wait for a writer).
constexpr qint64 kLargestPictureFile = qint64(256) << 20;

// Qt refuses to decode pictures whose pixels need more than 128 MB, which a
// 48-megapixel photo (192 MB as 32-bit pixels) does; 1 GiB takes pictures up
// to 16384 x 16384.
constexpr int kLargestDecodedPictureMegabytes = 1024;

void prepareReader(QImageReader& reader)
{
    static const bool limitRaised = [] {
        QImageReader::setAllocationLimit(kLargestDecodedPictureMegabytes);
        return true;
    }();
    Q_UNUSED(limitRaised);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
}

// Binary PPM: "P6", width, height, maxval 255, then the RGB triples row by
// row with no padding.
QByteArray ppmBytes(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const QByteArray header =
        "P6\n" + QByteArray::number(rgb.width()) + ' ' + QByteArray::number(rgb.height()) + "\n255\n";
    const qsizetype rowBytes = qsizetype(rgb.width()) * 3;
    QByteArray bytes;
    bytes.reserve(header.size() + rowBytes * rgb.height());
    bytes.append(header);
    for (int row = 0; row < rgb.height(); ++row)
        bytes.append(reinterpret_cast<const char*>(rgb.constScanLine(row)), rowBytes);
    return bytes;
}

// Reads the file whole so the completeness check sees the same bytes as
// the decoder. A picture with more pixels than Qt is allowed to decode is
// told by its size, before anything is decoded.
PictureFile readWholePicture(const QString& path)
{
    const FileBytes file = readFileBytes(path, kLargestPictureFile);
    if (!file.ok())
        return {QImage(), file.failure};
    const QByteArray& bytes = file.bytes;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    prepareReader(reader);
    const QSize size = reader.size();
    constexpr qint64 kBytesPerPixel = 4;
    if (size.isValid() &&
        qint64(size.width()) * size.height() * kBytesPerPixel > qint64(kLargestDecodedPictureMegabytes) << 20)
        return {QImage(),
                {FailureKind::PictureTooLarge, path, QStringLiteral("%1 × %2").arg(size.width()).arg(size.height())}};
    if (!isPictureComplete(reader.format(), bytes))
        return {QImage(), {FailureKind::NotAPicture, path, {}}};
    QImage picture = reader.read();
    if (picture.isNull())
        return {QImage(), {FailureKind::NotAPicture, path, {}}};
    return {std::move(picture), {}};
}

}  // namespace

Failure convertPicture(const QString& sourcePath, const QString& targetPath)
{
    PictureFile reading = readWholePicture(sourcePath);
    if (reading.failure) {
        QFile::remove(targetPath);
        return reading.failure;
    }
    return writePicture(reading.picture, targetPath);
}

QImage readPictureFile(const QString& path)
{
    return readWholePicture(path).picture;
}

PictureFile readPicture(const QString& path)
{
    return readWholePicture(path);
}

Failure writePicture(const QImage& picture, const QString& targetPath)
{
    if (picture.isNull()) {
        QFile::remove(targetPath);
        return {FailureKind::NotAPicture, targetPath, {}};
    }
    const FileResult written = writeWorkingFile(targetPath, ppmBytes(picture));
    if (!written) {
        QFile::remove(targetPath);
        return written.failure;
    }
    return {};
}

QSize pictureSize(const QString& path)
{
    // A device or a pipe is no picture, and opening a FIFO would block.
    if (!QFileInfo(path).isFile())
        return QSize(0, 0);
    QImageReader reader(path);
    prepareReader(reader);
    QSize size = reader.size();
    if (!size.isValid()) {
        // A format whose header gives no size: decode it as the converter would.
        QImageReader decoder(path);
        prepareReader(decoder);
        const QImage picture = decoder.read();
        return picture.isNull() ? QSize(0, 0) : picture.size();
    }
    // size() is the stored size; a quarter turn swaps width and height.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        size.transpose();
    return size;
}

}  // namespace lumvo::engine
