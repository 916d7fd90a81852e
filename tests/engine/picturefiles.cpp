// Builds picture fixtures in memory. The EXIF segment is written by hand
// because Qt writes no orientation: a big-endian TIFF header and one IFD
// entry, Orientation (0x0112), SHORT, count 1.
#include "picturefiles.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>

QImage patternedPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb((x * 7) & 255, (y * 11) & 255, (x + y) & 255));
    return picture;
}

QByteArray encodedPicture(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (QByteArray(format) == "JPEG")
        writer.setQuality(95);
    writer.write(picture);
    return bytes;
}

QByteArray jpegWithExifOrientation(const QImage& picture, quint16 orientation)
{
    const QByteArray jpeg = encodedPicture(picture, "JPEG");
    QByteArray exif;
    exif += QByteArray("Exif\0\0", 6);
    exif += QByteArray("MM\0\x2A\0\0\0\x08", 8);        // big-endian TIFF, first IFD at 8
    exif += QByteArray("\0\x01", 2);                    // one entry
    exif += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8);  // Orientation, SHORT, count 1
    exif += char(orientation >> 8);
    exif += char(orientation & 0xFF);
    exif += QByteArray("\0\0", 2);      // value padding
    exif += QByteArray("\0\0\0\0", 4);  // no next IFD
    const int segmentLength = int(exif.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment += char(segmentLength >> 8);
    segment += char(segmentLength & 0xFF);
    segment += exif;
    // Right after the start-of-image marker.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

bool writeTestFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
