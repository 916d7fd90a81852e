// Taking the boot logo out of one firmware image: unpack it with lib02L.dll
// into D/ROML.bin, read that file and find the MPEG-1 stream in it. Plain
// values in, an outcome out; a front end decides what the user is told.
#pragma once

#include <QByteArray>
#include <QString>

#include "engine/failure.h"
#include "engine/workspace.h"

namespace lumvo::engine {

enum class ExtractionStatus {
    Extracted,        // image and stream are set (the stream may be empty)
    StaleImageKept,   // an earlier D/ROML.bin could not be removed before unpacking
    NotUnpacked,      // the firmware is missing, or the unpacker left no D/ROML.bin
    UnreadableImage,  // D/ROML.bin exists but cannot be read whole
    NoLogo,           // the image lacks the sequence header code or the sequence end code
};

struct FirmwareExtraction {
    ExtractionStatus status = ExtractionStatus::NotUnpacked;
    QByteArray unpackedImage;  // the whole unpacked image; set for Extracted and NoLogo
    QByteArray logo;           // from the first sequence header code through the first end code
    Failure failure;           // why it failed (any status but Extracted)
    bool extracted() const { return status == ExtractionStatus::Extracted; }
};

// Removes D/ROML.bin first, so that an image left by an earlier run is never
// searched in place of this firmware's, runs the unpacker on firmwarePath,
// and searches the image it wrote. D/ROML.bin is left in place afterwards.
// logoNumber 1 takes the logo as specified (the first sequence header code
// through the first end code); n > 1 the n-th still, each from a header code
// through the first end code after it, for a firmware that holds several.
FirmwareExtraction extractLogoFromFirmware(const Workspace& workspace, const QString& firmwarePath, int logoNumber = 1);

// How many stills the content of an unpacked image holds (each from a
// sequence header code through the first end code after it).
int stillCountOf(const QByteArray& unpackedImage);

// The two optional output files of an extraction, named after the firmware's
// base name: D/TITLE/Lumvo_<base>.c and D/MPEG/<base>.mpg.
QString logoArrayFilePath(const QString& programDirectory, const QString& firmwarePath);
QString logoStreamFilePath(const QString& programDirectory, const QString& firmwarePath);

}  // namespace lumvo::engine
