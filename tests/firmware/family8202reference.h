// The test's own reader of 8202-family images, written from the format's
// facts as its known readers work and independent of the product: the mode
// from the marker fields, E and L from the two sums, the transform undone,
// the module table and every module inflated and checked against its
// trailer. The tests judge the tools' outputs with it, and with the check
// of a logo change built on it (family8202reference.cpp).
#pragma once

#include "family8202generator.h"
#include "toolrun.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumvo::firmware::testing {

struct ReferenceModule {
    std::size_t offset = 0;        // plain offset of its first byte
    ImageBytes stored;             // its bytes up to the next module (the last: up to L)
    bool deflated = false;         // a raw DEFLATE stream followed by an 8-byte trailer
    std::size_t streamLength = 0;  // deflated: the stream and its trailer; raw: all its bytes
    ImageBytes inflated;           // raw: its bytes
    bool crcGood = false, lengthGood = false;
    bool zeroAfterTrailer = false;  // only zero bytes between the trailer and the next module

    bool trailerGood() const { return deflated && crcGood && lengthGood && zeroAfterTrailer; }
    ImageBytes stream() const { return ImageBytes(stored.begin(), stored.begin() + std::ptrdiff_t(streamLength)); }
};

struct ReferenceReading {
    std::string problem;  // why the reading stopped early; empty when it reached the modules
    int mode = 0;
    bool outerSumHolds = false, innerSumHolds = false;
    std::size_t storedEnd = 0;  // E
    std::size_t plainEnd = 0;   // L as the inner-sum walk finds it (trailing zero bytes of the content included)
    ImageBytes plain;           // the file with the transform undone below L
    bool tableFound = false;
    std::size_t tableOffset = 0, slotCount = 0;
    std::vector<std::uint32_t> tableEntries;  // as the table holds them, relative to its end
    std::vector<ReferenceModule> modules;
    ImageBytes afterStoredEnd;  // the file from E on
};

// Where to look for the module table: at a known offset, or first at the
// one public image's 0x14260 and then anywhere in the header.
struct TableHint {
    std::optional<std::size_t> offset = std::nullopt;
    std::size_t slotCount = 27;
};

// Reads a stored image as the format's known readers do. Of the modes its
// marker fields name, the first that shows `rese` in its plain form and
// whose sums both hold; failing that, the first that shows `rese`.
ReferenceReading readReference(const ImageBytes& stored, const TableHint& hint = {});

// lib02L.dll's unpacked form split into its content part and its layout
// record: the record's last 0x40 bytes begin with "LVFW8202" and hold the
// record's whole length at 0x08.
struct UnpackedParts {
    bool recordFound = false;
    ImageBytes content, record;
};

UnpackedParts splitUnpacked(const ImageBytes& unpacked);

// Empty when the two byte strings are equal; otherwise their lengths and
// the first offset where they differ, for a failure message.
std::string differenceOf(const ImageBytes& got, const ImageBytes& wanted);

// The replacement's tool sequence on files: lib02L.dll unpacks the firmware
// to ROML.bin; the content part, changed by `change` (same length), goes to
// ROMN with the record and ROML.bin gone; then libchs.dll ROMN 64, lib02L.dll
// packs ROMN to ROMN1, libchs.dll ROMN1 32. Every step must exit 0 without a
// word on stderr; failure names the first that did not.
struct ToolSequence {
    std::string failure;
    ImageBytes unpacked;  // ROML.bin as lib02L.dll wrote it
    ImageBytes packed;    // ROMN1 after the last step
};

ToolSequence replaceThroughTools(const TempFolder& folder, const ImageBytes& firmware,
                                 const std::function<void(ImageBytes&)>& change);

// What a logo change did to an image, judged against the original with the
// reference reader: the fault is empty when the changed file has the
// original's mode, E, bytes after E, table place and header area (sums
// aside), both sums hold, every deflated module's trailer is good, every
// module inflates to the original's bytes outside the logo's place, and
// every module without the logo keeps its stored stream.
struct LogoChange {
    std::string fault;
    ReferenceReading original, changed;
    ImageBytes logoNow;  // the bytes at the logo's place in the changed image
};

LogoChange checkLogoChange(const GeneratedImage& image, const ImageBytes& changedFile);

}  // namespace lumvo::firmware::testing
