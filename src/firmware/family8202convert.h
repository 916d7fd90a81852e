// lib02L.dll and libchs.dll on 8202-family images: unpack a stored image to
// its plain form with the layout trailer, pack such an unpacked image back
// into the stored form with both sums, and work out the sum libchs.dll
// stores. Every direction is checked by the other before a result is given.
#pragma once

#include "firmware/family8202trailer.h"

namespace lumvo::firmware::family8202 {

enum class Form {
    None,      // not an 8202-family image
    Stored,    // a marker of mode 1, 2 or 3, no trailer
    Unpacked,  // ends with our trailer (whole or cut); its plain marker is checked with the trailer
};

Form imageFormOf(ByteView file);

struct Conversion {
    FirmwareFault fault = FirmwareFault::None;
    Layout layout;
    Bytes output;  // empty on a fault
};

// Stored -> plain form + trailer, refused unless both sums are reproduced
// and packing the result gives back the file byte for byte.
Conversion unpackImage(ByteView stored);

// Plain form + trailer -> stored form with the carried mode and layout and
// both sums written, refused unless the trailer belongs to the image and the
// result unpacks to the same plain form (inner sum set) and layout.
Conversion packImage(ByteView unpacked);

struct SumResult {
    FirmwareFault fault = FirmwareFault::None;
    bool applies = false;  // false when the file is of the other form
    std::uint32_t value = 0;
};

// libchs.dll ... 64 on an unpacked image: the inner sum over plain [0x50, L).
SumResult innerSumFor(ByteView file);

// libchs.dll ... 32 on a stored image: the outer sum it holds when the whole
// image checks out; when only that sum is wrong or missing, the sum over the
// writer's stored end, provided the image then checks out with it.
SumResult outerSumFor(ByteView file);

}  // namespace lumvo::firmware::family8202
