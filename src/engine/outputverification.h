// Checking that a new firmware is its original with only the logo replaced:
// the replacement checks every packed image the tools leave before it may be
// kept, and lumvo-cli checks a replaced firmware (verify, and replace after
// its job) by the same rules. The image is inspected, unpacked again in
// memory with the firmware library, and compared with the image it was made
// from. A player flashed with an image that fails any check may no longer
// start, so only an image that passes goes into NEWROM.
#pragma once

#include "engine/failure.h"
#include "engine/firmwarecontent.h"
#include "engine/stilldecoder.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace lumvo::engine {

// What a new firmware is checked against: the unpacked image it was made
// from and the old logo extracted from it. The places of the old logo in the
// image's content are where the new logo may go.
struct ReplacementOrigin {
    const QByteArray& unpackedImage;
    const QByteArray& oldLogo;
};

// What the replacement expects of the image it rebuilt: the origin, the new
// logo it put at every place (padded to the old length) and the new logo's
// decoded picture.
struct RebuildExpectation {
    const QByteArray& unpackedImage;
    const QByteArray& oldLogo;
    const QByteArray& newLogo;
    const DecodedStill& newLogoPicture;
};

// The checks in the order they are made; a front end that words each one
// itself tells them apart by the one that failed.
enum class VerificationCheck {
    None,
    NewLogo,       // the replacement's new logo decodes
    Format,        // the original's format, a header that reads, a container's CRCs set
    Unpacking,     // it unpacks again, every checksum that is set holding
    Length,        // unpacked, it is as long as the original
    ModuleLayout,  // an 8202-family image keeps its stored layout beside the changed modules
    OutsideLogo,   // outside the logo's places and the checksum fields it is the original
    LogoPlaces,    // the old logo lies in the original's content
    LogoRoom,      // the first place holds a whole stream followed by zero bytes (new logo not known)
    LogoAtPlaces,  // every place holds the new logo
    LogoDecodes,   // the new logo decodes (new logo not known)
};

struct OutputVerification {
    // The format the image was extracted as, which the new image must keep.
    FirmwareFormat format = FirmwareFormat::Unknown;
    // Whether the new image's checksums were checked (and held). False for
    // an image of unknown format: the tools pass it through unchanged and
    // know no checksum of it, so only its length, its bytes outside the logo
    // and the logo are checked.
    bool checksumsChecked = false;
    // The lengths compared, new and original, once the image unpacked again.
    qsizetype unpackedLength = -1;
    qsizetype originalLength = -1;
    // Offsets of the old logo's places in the unpacked image, once searched.
    QList<qsizetype> places;
    // Where a check found a byte that must not be there: the first byte
    // changed outside the logo, or a byte other than zero behind the new
    // stream in its room; -1 otherwise.
    qsizetype firstDifference = -1;
    // The place whose logo failed its check; -1 otherwise.
    qsizetype failedPlace = -1;
    // The new logo as the places hold it: its stream, from the sequence
    // header code through the end code, and its facts once it decoded, or
    // why it does not decode.
    QByteArray newLogoStream;
    StreamFacts newLogoFacts;
    QString newLogoProblem;
    // The places hold other bytes than the old logo.
    bool logoChanged = false;
    // Places of the old logo found holding the new logo.
    int logoPlaces = 0;
    // True only when every check was made and held.
    bool verified = false;
    VerificationCheck failedCheck = VerificationCheck::None;
    Failure failure;  // why not, when a check failed
    bool passed() const { return verified && !failure.failed(); }
};

// Verifies the packed image packedImage, read from packedPath (D/ROMN1),
// that the replacement rebuilt:
//  1. the new logo decodes;
//  2. the image's format is the extracted image's, and for our container
//     both CRC fields are set;
//  3. it unpacks again with the firmware library (the code lib02L.dll runs),
//     which checks every checksum that is set (both sums of an 8202-family
//     image always) and refuses the image when one does not hold;
//  4. the unpacked form is exactly as long as the extracted image and
//     differs from it only inside the old logo's places and the checksum
//     fields (0x20 and 0x40, outside the content);
//  5. every one of those places holds exactly the new logo.
OutputVerification verifyRebuiltFirmware(const QString& packedPath, const QByteArray& packedImage,
                                         const RebuildExpectation& expected);

// Verifies a firmware image (read from path) said to be the origin with only
// its logo replaced, when the new logo is not known beforehand: steps 2 to 4
// above, then the first place must hold a whole stream, from a sequence
// header code at its start through the first end code, followed by zero
// bytes to the end of the room (what the replacement writes), every other
// place the same bytes, and the stream must decode.
OutputVerification verifyReplacedFirmware(const QString& path, const QByteArray& image,
                                          const ReplacementOrigin& origin);

}  // namespace lumvo::engine
