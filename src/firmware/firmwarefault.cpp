// Texts for the firmware faults, kept as one table so every tool words a
// fault the same way.
#include "firmware/firmwarefault.h"

namespace lumvo::firmware {

// Each text is a string literal, so the returned view stays valid for the whole program and
// callers may keep it.
std::string_view describeFault(FirmwareFault fault)
{
    switch (fault) {
    case FirmwareFault::None:
        return "no fault";
    case FirmwareFault::CannotRead:
        return "cannot read the file";
    case FirmwareFault::CannotWrite:
        return "cannot write the file";
    // These container-header faults each name the field that failed. The 0x70 in their texts is
    // the fixed header length.
    case FirmwareFault::TruncatedHeader:
        return "malformed container: too short for a 0x70-byte header";
    case FirmwareFault::WrongHeaderLength:
        return "malformed container: header length field is not 0x70";
    case FirmwareFault::UnknownFlags:
        return "malformed container: unknown flag bits are set";
    case FirmwareFault::FlagsDisagreeWithForm:
        return "malformed container: the deflate flag disagrees with the magic";
    case FirmwareFault::ReservedNotZero:
        return "malformed container: reserved header bytes are not zero";
    case FirmwareFault::StoredLengthDisagrees:
        return "malformed container: stored body length disagrees with the file size";
    case FirmwareFault::UnpackedLengthDisagrees:
        return "malformed container: unpacked length disagrees with the stored length";
    case FirmwareFault::AbsurdUnpackedLength:
        return "malformed container: unpacked length is absurd (over 1 GiB or over 1032 times the stored length)";
    // The two CRC texts name the fields by their header offsets, 0x20 for stored and 0x40 for
    // unpacked. These match ChecksumField's values 32 and 64.
    case FirmwareFault::StoredCrcMismatch:
        return "checksum error: CRC-32 at 0x20 does not match the stored body";
    case FirmwareFault::UnpackedCrcMismatch:
        return "checksum error: CRC-32 at 0x40 does not match the unpacked body";
    case FirmwareFault::InflateFailed:
        return "malformed container: the packed body is not valid deflate data";
    case FirmwareFault::InflateLengthDisagrees:
        return "malformed container: the packed body inflates to another length than the header says";
    case FirmwareFault::DeflateFailed:
        return "cannot compress the body";
    // These are faults from reading or converting an 8202-family image in its stored or plain
    // form. The marker text quotes the bytes expected at 0x100.
    case FirmwareFault::FamilyContentTooShort:
        return "8202-family image: content shorter than 0x400 bytes";
    case FirmwareFault::FamilyContentPastFileEnd:
        return "8202-family image: the content's last 0x400-byte block runs past the end of the file";
    case FirmwareFault::FamilyOuterSumMismatch:
        return "8202-family image: checksum error: the outer sum at 0x20 does not match the stored content";
    case FirmwareFault::FamilyInnerSumMismatch:
        return "8202-family image: checksum error: the inner sum at 0x40 does not match the plain content";
    case FirmwareFault::FamilyLayoutUnknown:
        return "8202-family image: the layout is not one of the four known modes";
    case FirmwareFault::FamilyPlainMarkerMissing:
        return "8202-family image: both sums hold, but the plain form does not show \"reserved area\" at 0x100";
    case FirmwareFault::FamilyModuleTableInvalid:
        return "8202-family image: the module table's offsets are out of order or point past the content";
    case FirmwareFault::FamilyModuleCrcMismatch:
        return "8202-family image: a module does not inflate to the CRC-32 and length of its trailer";
    case FirmwareFault::FamilyModuleNotInflating:
        return "8202-family image: more than one module is neither a DEFLATE stream nor the stored slot";
    case FirmwareFault::FamilyContentTooLong:
        return "8202-family image: the rebuilt content would grow past the end of the old content";
    case FirmwareFault::FamilyRoundTripMismatch:
        return "8202-family image: unpacking and packing again does not give back the same bytes";
    // Missing and Truncated come from trailerPresence through readUnpackedImage: either no magic
    // near the end, or a magic closer than 0x40 bytes to it.
    case FirmwareFault::FamilyTrailerMissing:
        return "unpacked 8202-family image: the layout trailer written by unpacking is missing";
    case FirmwareFault::FamilyTrailerTruncated:
        return "unpacked 8202-family image: the layout trailer is truncated";
    // Malformed covers the checks on the trailer and record alone: version, both CRCs, mode, slot
    // count, order of the ends and each slot entry.
    case FirmwareFault::FamilyTrailerMalformed:
        return "unpacked 8202-family image: the layout trailer is malformed";
    // LengthMismatch is returned when the content part before the record is shorter or longer than
    // T, the inflated modules and the bytes after E add up to.
    case FirmwareFault::FamilyTrailerLengthMismatch:
        return "unpacked 8202-family image: the image length differs from the length in its layout trailer";
    // readUnpackedImage also returns FrameMismatch when the header area lacks the plain marker,
    // not only when the frame CRC differs.
    case FirmwareFault::FamilyTrailerFrameMismatch:
        return "unpacked 8202-family image: the layout trailer belongs to another image (header, content end or "
               "bytes after the content differ)";
    }
    // Reached for a value that no case names, such as an integer cast to FirmwareFault, since the
    // switch has no default.
    return "unknown fault";
}

}  // namespace lumvo::firmware
