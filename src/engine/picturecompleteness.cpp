// Truncation checks for the two formats whose Qt readers accept cut files.
// Header fields are read little-endian byte by byte, and every length is
// checked against the file size before use.
#include "engine/picturecompleteness.h"

namespace lumvo::engine {

namespace {

// The last scan (marker FF DA) must be followed by the end-of-image marker
// FF D9. Entropy-coded data cannot hold that pair (an FF in it is followed
// by 00), and an embedded thumbnail's markers all come before the main
// picture's last scan.
bool isCompleteJpeg(const QByteArray& bytes)
{
    const qsizetype lastScan = bytes.lastIndexOf("\xFF\xDA");
    return lastScan >= 0 && bytes.indexOf("\xFF\xD9", lastScan) >= 0;
}

// Callers check that offset + 4 (or + 2) bytes lie inside the file.
quint32 readLittleEndian16(const QByteArray& bytes, qsizetype offset)
{
    return quint32(uchar(bytes[offset])) | quint32(uchar(bytes[offset + 1])) << 8;
}

quint32 readLittleEndian32(const QByteArray& bytes, qsizetype offset)
{
    return readLittleEndian16(bytes, offset) | readLittleEndian16(bytes, offset + 2) << 16;
}

// An uncompressed (or bit-field) BMP needs the pixel rows, each padded to 4
// bytes, from the pixel data offset on. Run-length coded BMPs end with their
// own marker and are left to the reader.
bool isCompleteBmp(const QByteArray& bytes)
{
    constexpr qsizetype kFileHeaderBytes = 14;
    constexpr qsizetype kCoreFieldsEnd = kFileHeaderBytes + 20;  // up to and including the compression field
    if (bytes.size() < kCoreFieldsEnd)
        return false;
    const quint32 infoHeaderBytes = readLittleEndian32(bytes, 14);
    if (infoHeaderBytes < 40)
        return true;  // the old OS/2 header: no compression field, left to the reader
    const qint64 pixelOffset = readLittleEndian32(bytes, 10);
    const qint64 width = qint32(readLittleEndian32(bytes, 18));
    const qint64 height = qint32(readLittleEndian32(bytes, 22));
    const qint64 bitsPerPixel = readLittleEndian16(bytes, 28);
    const quint32 compression = readLittleEndian32(bytes, 30);
    constexpr quint32 kUncompressed = 0;
    constexpr quint32 kBitFields = 3;
    if (compression != kUncompressed && compression != kBitFields)
        return true;
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    const qint64 rows = height < 0 ? -height : height;
    return pixelOffset + rowBytes * rows <= bytes.size();
}

}  // namespace

bool isPictureComplete(const QByteArray& format, const QByteArray& bytes)
{
    if (format == "jpeg")
        return isCompleteJpeg(bytes);
    if (format == "bmp")
        return isCompleteBmp(bytes);
    return true;
}

}  // namespace lumvo::engine
