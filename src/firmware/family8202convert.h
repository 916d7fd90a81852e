// lib02L.dll and libchs.dll on 8202-family images: unpack a stored image to
// its unpacked form (modules inflated, layout record behind), pack such an
// unpacked image back into the stored form with both sums, and work out the
// sum libchs.dll stores. Every direction is checked by the other before a
// result is given.
#pragma once

#include "firmware/family8202unpacked.h"

#include <span>
#include <string>
#include <vector>

namespace lumvo::firmware::family8202 {

enum class Form {
    None,      // not an 8202-family image
    Stored,    // a marker of one of the four modes, no trailer
    Unpacked,  // ends with our trailer (whole or cut); the record is checked when it is read
};

Form imageFormOf(ByteView file);

struct Conversion {
    FirmwareFault fault = FirmwareFault::None;
    std::string detail;  // more about a fault, in English (which slot, how many bytes over)
    Layout layout;
    Bytes output;  // empty on a fault
};

// Stored -> unpacked form, refused unless both sums are reproduced, the
// module table (when the image has one) reads with every module's trailer,
// and packing the result gives back the file byte for byte.
Conversion unpackImage(ByteView stored);

// Unpacked form -> stored form with the carried mode, every unchanged
// module's stored bytes, a changed module deflated again, and both sums
// written; refused unless the result unpacks again to the same content
// (beside the sum fields) with the same mode and stored end.
Conversion packImage(ByteView unpacked);

// Why a rebuilt unpacked image's stored layout is not the original's beside
// the modules whose inflated bytes changed: another mode, stored end or file
// length, another slot count or raw slot, or an unchanged module whose stored
// stream differs. Empty when it holds, or when either is no unpacked
// 8202-family image (the callers check the format on their own).
std::string storedLayoutChange(ByteView originalUnpacked, ByteView rebuiltUnpacked);

// A deflated module that a change of the unpacked content touches: the
// stored bytes it has (its room up to the next module) and the bytes it would
// take deflated again with the change, trailer included.
struct ModuleRoom {
    std::size_t slot = kNoSlot;
    std::size_t room = 0;
    std::size_t needed = 0;
    std::size_t current = 0;  // the stream and trailer it takes now
};

// The deflated modules of an unpacked image that putting `replacement` at
// each of `places` (offsets in the unpacked form) would change, each with its
// room and the stored size it would then need. Empty when the file is no
// unpacked 8202-family image or no deflated module changes.
std::vector<ModuleRoom> moduleRoomsWith(ByteView unpacked, std::span<const std::size_t> places, ByteView replacement);

struct SumResult {
    FirmwareFault fault = FirmwareFault::None;
    bool applies = false;  // false when the file is of the other form
    std::uint32_t value = 0;
};

// libchs.dll ... 64 on an unpacked image: the inner sum of the plain form
// that packing it would give.
SumResult innerSumFor(ByteView file);

// libchs.dll ... 32 on a stored image: the outer sum it holds when the whole
// image checks out; when only that sum is wrong or missing, the sum over the
// writer's stored end, provided the image then checks out with it.
SumResult outerSumFor(ByteView file);

}  // namespace lumvo::firmware::family8202
