// Checks that a picture file holds all of its data. Qt's JPEG and BMP readers
// return a picture even when the file is cut short (the missing part is
// grey or black); such a picture must not be converted into a boot logo.
#pragma once

#include <QByteArray>

namespace lumvo::engine {

// False when a JPEG or BMP file (by format name as QImageReader reports it:
// "jpeg", "bmp") is visibly cut short; true for complete files and for other
// formats, whose readers fail by themselves on truncated data.
bool isPictureComplete(const QByteArray& format, const QByteArray& bytes);

}  // namespace lumvo::engine
