// What lib02L.dll --info and lumvo-cli info report about a file: which kind
// of image it is, where its content ends, whether its checksums hold, its
// module table, and every MPEG-1 still in its unpacked form. Facts only; the
// tools word them.
#pragma once

#include "firmware/contentrange.h"
#include "firmware/family8202image.h"
#include "firmware/family8202modules.h"

#include <cstdint>
#include <string>
#include <vector>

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

// Where in an 8202-family image a still lies.
enum class StillArea {
    Content,     // an image without a module table: somewhere in its content
    HeaderArea,  // before the module table
    RawSlot,     // in the slot stored as it is
    Module,      // inside a deflated module (seen once it is inflated)
};

struct StillFacts {
    LogoPlace place;
    StillArea area = StillArea::Content;
    std::size_t slot = family8202::kNoSlot;  // for RawSlot and Module
    std::uint64_t offsetInSlot = 0;          // from the start of the slot's inflated bytes
    int width = 0;                           // from the sequence header
    int height = 0;
};

struct ModuleFacts {
    std::uint64_t storedOffset = 0;  // in the plain form
    std::uint64_t storedLength = 0;  // the slot's room
    std::uint64_t inflatedLength = 0;
    bool raw = false;
    bool trailerHolds = true;
    bool holdsStill = false;
};

struct FirmwareInfo {
    ImageKind kind = ImageKind::Unknown;
    FirmwareFault fault = FirmwareFault::None;    // why the image does not read (checksums, layout, trailer)
    std::string faultDetail;                      // which module, when the fault is about one
    family8202::Layout layout;                    // 8202-family ends, when known (mode None otherwise)
    SumState outerSum = SumState::NotApplicable;  // 0x20: 8202 outer sum / container stored-body CRC
    SumState innerSum = SumState::NotApplicable;  // 0x40: 8202 inner sum / container body CRC
    std::uint32_t outerSumValue = 0;              // the stored values of both fields, 8202 family
    std::uint32_t innerSumValue = 0;
    std::string versionText;   // 8202 family: the version at 0x18 and the customer text at 0xB0
    std::string customerText;  // (printable ASCII only)
    bool hasModuleTable = false;
    std::uint64_t tableOffset = 0;
    std::vector<ModuleFacts> modules;
    LogoPlace logo;                  // the first still: the one extraction takes
    std::vector<StillFacts> stills;  // every still, in the order of the unpacked form
};

FirmwareInfo inspectFirmware(ByteView file);

// The boot logo inside the range, by the rule of codec/startcodes.h
// (codec::findLogo); not found when the end code comes first, as the
// stream is then empty.
LogoPlace findLogo(ByteView unpackedImage, const ContentRange& range);

// Every still inside the range (codec::findStills).
std::vector<LogoPlace> findStills(ByteView unpackedImage, const ContentRange& range);

}  // namespace lumvo::firmware
