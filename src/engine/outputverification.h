// Checking a rebuilt firmware before it may be kept: the packed image the
// tools left is inspected, unpacked again in memory with the firmware
// library, and compared with the image it was made from. A player flashed with an image
// that fails any check may no longer start, so only an image that passes
// goes into NEWROM.
#pragma once

#include "engine/failure.h"
#include "engine/firmwarecontent.h"
#include "engine/stilldecoder.h"

#include <QByteArray>
#include <QString>

// What the rebuilt image is checked against: the extracted unpacked image,
// its old logo, the new logo (padded to the old length) and the new logo's
// decoded picture.
struct RebuildExpectation {
    const QByteArray& unpackedImage;
    const QByteArray& oldLogo;
    const QByteArray& newLogo;
    const DecodedStill& newLogoPicture;
};

struct OutputVerification {
    // The format the image was extracted as, which the packed image must keep.
    FirmwareFormat format = FirmwareFormat::Unknown;
    // Whether the packed image's checksums were checked (and held). False for
    // an image of unknown format: the tools pass it through unchanged and
    // know no checksum of it, so only its length, its bytes outside the logo
    // and the logo's picture are checked.
    bool checksumsChecked = false;
    // Places of the old logo found holding a logo that decodes to the new picture.
    int logoPlaces = 0;
    // True only when every check was made and held.
    bool verified = false;
    Failure failure;  // why not, when a check failed
    bool passed() const { return verified && !failure.failed(); }
};

// Verifies the packed image packedImage, read from packedPath (D/ROMN1):
//  1. its format is the extracted image's, and for our container both
//     CRC fields are set;
//  2. it unpacks again with the firmware library (the code lib02L.dll runs),
//     which checks every checksum that is set (both sums of an 8202-family
//     image always) and refuses the image when one does not hold;
//  3. the unpacked form is exactly as long as the extracted image and
//     differs from it only inside the old logo's places and the checksum
//     fields (0x20 and 0x40, outside the content);
//  4. every one of those places holds a logo that decodes to the same
//     picture as the new logo (newLogoPicture must have decoded).
OutputVerification verifyRebuiltFirmware(const QString& packedPath, const QByteArray& packedImage,
                                         const RebuildExpectation& expected);
