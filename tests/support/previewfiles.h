// Picture files of exact byte sizes for the preview suites.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// A one-colour grey JPEG of width x height (one component keeps it small), padded with zero bytes after its end
// marker to exactly `byteCount` bytes (readers stop at the end marker).
// Empty when the picture alone is longer than byteCount.
inline QByteArray paddedJpeg(int width, int height, qsizetype byteCount)
{
    QImage image(width, height, QImage::Format_Grayscale8);
    image.fill(128);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 50);
    if (bytes.size() > byteCount)
        return {};
    bytes.append(byteCount - bytes.size(), '\0');
    return bytes;
}
