// What lib02L.dll --info reports about a file: which kind of image it is,
// where its content ends, whether its checksums hold, and where the boot
// logo lies in its unpacked form. Facts only; the tool words them.
#pragma once

#include "firmware/contentrange.h"
#include "firmware/family8202image.h"

#include <cstdint>

namespace lumvo::firmware {

enum class ImageKind {
    Unknown,  // passed through unchanged by lib02L.dll
    PackedContainer,
    UnpackedContainer,
    Family8202Stored,
    Family8202Unpacked,
};

enum class SumState { NotApplicable, Holds, Wrong, NotChecked };

struct LogoPlace {
    bool found = false;
    std::uint64_t offset = 0;  // in the unpacked form
    std::uint64_t length = 0;  // from 00 00 01 B3 through the end code 00 00 01 B7
};

struct FirmwareInfo {
    ImageKind kind = ImageKind::Unknown;
    FirmwareFault fault = FirmwareFault::None;    // why the image does not read (checksums, layout, trailer)
    family8202::Layout layout;                    // 8202-family ends, when known (mode None otherwise)
    SumState outerSum = SumState::NotApplicable;  // 0x20: 8202 outer sum / container stored-body CRC
    SumState innerSum = SumState::NotApplicable;  // 0x40: 8202 inner sum / container body CRC
    LogoPlace logo;
};

FirmwareInfo inspectFirmware(ByteView file);

// The first sequence header code through the first sequence end code (plus
// its four bytes) inside the range; not found when the end code comes first.
LogoPlace findLogo(ByteView unpackedImage, const ContentRange& range);

}  // namespace lumvo::firmware
