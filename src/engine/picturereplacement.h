// One picture of the replacement: convert it, fit its stream into the old
// logo's room, pad it, put it at every place of the old logo in a copy of
// the unpacked image, and rebuild a firmware image from that copy. Plain
// values in, an outcome out; the UI decides what the user is told.
#pragma once

#include "engine/logofitting.h"

#include <QByteArray>
#include <QString>

#include <functional>

enum class PictureReplacementStatus {
    Written,           // the new firmware image is at outputPath
    PictureMissing,    // no file at the picture's path
    ConversionFailed,  // the picture could not be turned into Lumvo.PPM
    EncodingFailed,    // a trial's encoder run failed or left no stream or an empty one
    TooLarge,          // no stream fitted within the allowed trials and scales
    RebuildFailed,     // the new image could not be packed and copied to outputPath
};

struct PictureReplacementOutcome {
    PictureReplacementStatus status = PictureReplacementStatus::PictureMissing;
    QString outputPath;   // newFirmwarePath(...) of this picture
    QByteArray newImage;  // the unpacked image with the new logo (Written, RebuildFailed)
    LogoFitOutcome fit;   // the trials made
};

struct PictureReplacementInput {
    QString picturePath;
    QString firmwarePath;      // names the output: the firmware unpackedImage came from
    QByteArray extractedLogo;  // the old stream: its length is the room, its bytes the pattern
    QByteArray unpackedImage;  // every output is built from this same image
    int minimum = 4;
    int maximum = 30;
};

PictureReplacementOutcome replacePictureLogo(const QString& programDirectory, const PictureReplacementInput& input,
                                             const std::function<void()>& pump);
