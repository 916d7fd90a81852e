// What an extraction leaves for the replacement, as one value: the firmware,
// its whole unpacked image and the logo found in it, always from the same
// image and always set and replaced together.
#pragma once

#include <QByteArray>
#include <QString>

namespace lumvo::jobs {

struct ExtractedFirmware {
    // The firmware's path as its list entry shows it; the replacement names its outputs after it.
    QString firmwarePath;
    // The whole unpacked image, byte for byte as the unpacker wrote it.
    QByteArray unpackedImage;
    // From the first sequence header code through the last byte of the first
    // sequence end code; empty when the end code comes first.
    QByteArray logo;
};

}  // namespace lumvo::jobs
