// Turning a picture file into the PPM the encoder reads, and reading a
// picture's size. Both read the format from the file's content (a PNG named
// .bmp is read as a PNG) and both apply a JPEG's EXIF orientation, so the
// size reported for a picture is always the size of its converted PPM.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "engine/failure.h"

namespace lumvo::engine {

// Writes the picture at sourcePath as a binary PPM (P6, maxval 255) to
// targetPath, replacing it atomically. The failure tells why not: the file
// cannot be read (CannotRead with the system's reason, also for a device or
// a pipe), is no picture or is cut short (NotAPicture: a JPEG or BMP whose
// data ends early, which Qt would fill with grey), has more pixels than are
// decoded (PictureTooLarge, "W × H"), or the target cannot be written
// (CannotWrite with the system's reason, e.g. a full disk). On failure an
// earlier target is removed, so a stale PPM of another picture can never be
// taken for this picture's conversion.
Failure convertPicture(const QString& sourcePath, const QString& targetPath);

// Width and height from the picture's header, without decoding the pixels,
// after the EXIF orientation; QSize(0, 0) when the file cannot be read.
QSize pictureSize(const QString& path);

// The picture at path, read whole with its EXIF orientation applied, as the
// converter reads it; a null image when it cannot be read or is cut short.
QImage readPictureFile(const QString& path);

struct PictureFile {
    QImage picture;   // null on a failure
    Failure failure;  // as convertPicture tells it
};

// readPictureFile with the reason of a failure.
PictureFile readPicture(const QString& path);

// Writes `picture` as a binary PPM to targetPath, replacing it atomically;
// on failure (a null picture: NotAPicture; a write: CannotWrite with the
// system's reason) an earlier target is removed.
Failure writePicture(const QImage& picture, const QString& targetPath);

}  // namespace lumvo::engine
