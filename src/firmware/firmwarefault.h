// Every way a firmware-container operation can fail, as a value.
// The library never prints; a tool's main turns a fault into one stderr line
// with describeFault(), prefixed by the file it concerns.
#pragma once

#include <string_view>

namespace lumvo::firmware {

enum class FirmwareFault {
    None,
    // The file system refused: these are about the file, not its content.
    CannotRead,
    CannotWrite,
    // The content is a container, but a malformed one.
    TruncatedHeader,          // starts with a container magic, shorter than the header
    WrongHeaderLength,        // field at 0x08 is not 0x70
    UnknownFlags,             // flag bits other than bit 0 are set
    FlagsDisagreeWithForm,    // bit 0 set on the unpacked form, or clear on the packed form
    ReservedNotZero,          // a reserved byte is not 0
    StoredLengthDisagrees,    // header + stored length is not the file size
    UnpackedLengthDisagrees,  // unpacked form whose unpacked and stored lengths differ
    AbsurdUnpackedLength,     // more than 1 GiB, or more than a deflate stream can expand to
    StoredCrcMismatch,        // CRC-32 at 0x20 does not match the stored body
    UnpackedCrcMismatch,      // CRC-32 at 0x40 does not match the unpacked body
    InflateFailed,            // the stored body is not a valid zlib stream
    InflateLengthDisagrees,   // the stream inflates to more or fewer bytes than announced
    DeflateFailed,            // zlib refused to compress (out of memory)
    // An 8202-family image that we do not understand well enough to change.
    FamilyContentTooShort,     // a marker is present but the content is shorter than 0x400 bytes
    FamilyContentPastFileEnd,  // the content's last 0x400-byte block runs past the end of the file
    FamilyOuterSumMismatch,    // no stored content end reproduces the sum at 0x20
    FamilyInnerSumMismatch,    // the plain content does not reproduce the sum at 0x40
    FamilyLayoutUnknown,       // no mode's marker, or a plain end whose transformed area runs past E
    FamilyPlainMarkerMissing,  // the sums hold but the plain form does not show `reserved area`
    FamilyRoundTripMismatch,   // unpacking and packing again does not give back the same bytes
    FamilyModuleTableInvalid,  // the module table's offsets decrease or point past the content
    FamilyModuleCrcMismatch,   // a module inflates, but not to its trailer's CRC-32 and length
    FamilyModuleNotInflating,  // more than one module is neither a DEFLATE stream nor the raw slot
    FamilyContentTooLong,      // the rebuilt content would grow past the stored content end E
    // An unpacked 8202-family image whose layout trailer is missing or does not fit.
    FamilyTrailerMissing,         // plain form without the trailer lib02L.dll appends
    FamilyTrailerTruncated,       // the trailer was cut short
    FamilyTrailerMalformed,       // bad length, version, mode, ends or trailer CRC
    FamilyTrailerLengthMismatch,  // the image is not as long as the trailer says
    FamilyTrailerFrameMismatch,   // header, content end or bytes after it differ: the trailer of another image
};

// One short English phrase naming the fault, without the file name.
std::string_view describeFault(FirmwareFault fault);

}  // namespace lumvo::firmware
