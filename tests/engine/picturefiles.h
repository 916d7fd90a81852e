// Picture files made in code for the engine tests: a patterned image saved in
// a given format, and a JPEG carrying an EXIF orientation.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// A width x height RGB picture whose pixels differ from each other.
QImage patternedPicture(int width, int height);

// The picture encoded in format ("BMP", "JPEG", "PNG").
QByteArray encodedPicture(const QImage& picture, const char* format);

// A JPEG of the picture with an APP1 Exif segment holding the orientation tag.
QByteArray jpegWithExifOrientation(const QImage& picture, quint16 orientation);

// Writes bytes to path; false when that fails.
bool writeTestFile(const QString& path, const QByteArray& bytes);
