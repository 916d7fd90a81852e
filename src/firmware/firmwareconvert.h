// The operations behind lib02L.dll and libchs.dll, on bytes in memory:
// unpack or pack our container or an 8202-family image, pass any other image
// through, set a checksum field, and wrap a raw image as a container.
#pragma once

#include "firmware/containerheader.h"
#include "firmware/family8202convert.h"

#include <string>
#include <string_view>

namespace lumvo::firmware {

struct ConvertResult {
    FirmwareFault fault = FirmwareFault::None;
    ContainerForm inputForm = ContainerForm::Raw;
    family8202::Form familyForm = family8202::Form::None;  // for an input of form Raw
    Bytes output;                                          // empty when fault is set
    std::string detail;                                    // more about a fault (which module, bytes over)
};

// What lib02L.dll 0x70 does to a whole file:
//   packed   -> checked (lengths, CRC at 0x20 when set), inflated to exactly
//               the unpacked length, CRC at 0x40 checked when set, written as
//               the unpacked form (flags 0, 0x20 cleared, the rest kept);
//   unpacked -> lengths checked, body deflated at level 9, written as the
//               packed form (flags 1, 0x20 cleared, 0x40 and label kept);
//   8202-family stored image -> its plain form with the layout trailer;
//   8202-family unpacked image (plain form + trailer) -> the stored form;
//   anything else (raw) -> an exact copy.
ConvertResult convertFirmware(ByteView file);

// The checksum fields libchs.dll can set, by their offset in the header.
enum class ChecksumField : std::size_t {
    UnpackedBody = layout::kUnpackedCrc,  // 64: CRC-32 of an unpacked container's body,
                                          //     inner sum of an unpacked 8202-family image
    StoredBody = layout::kStoredCrc,      // 32: CRC-32 of a packed container's stored body,
                                          //     outer sum of a stored 8202-family image
};

struct ChecksumResult {
    FirmwareFault fault = FirmwareFault::None;
    bool recognised = false;  // the file is our container or an 8202-family image
    bool applies = false;     // false for a raw file or a file of the other form
    std::uint32_t value = 0;  // the CRC-32 or sum to store at the field's offset when applies
};

// Works out the value libchs.dll stores; it does not change the file.
ChecksumResult computeChecksum(ByteView file, ChecksumField field);

// Builds an unpacked container holding image as its body, with the label's
// first 32 bytes (zero-padded) and no checksum set. Bodies over 1 GiB cannot be
// announced: the result is then empty.
Bytes wrapRawImage(ByteView image, std::string_view label = {});

}  // namespace lumvo::firmware
