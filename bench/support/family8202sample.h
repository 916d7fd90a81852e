// A stored 8202-family image laid out as the players' images are: a header
// of 0x14260 bytes, a table of 27 slots, deflated modules with their
// trailers, the raw slot 12, and 0xFF flash padding.
#pragma once

#include "firmware/family8202image.h"

#include <cstddef>

namespace lumvo::bench {

struct SampleRecipe {
    firmware::family8202::Mode mode = firmware::family8202::Mode::LongKeyed;
    std::size_t flashSize = std::size_t{2} << 20;
    std::size_t inflatedPerModule = std::size_t{64} << 10;  // every module but the logo's
    firmware::ByteView logo;                                // placed in the logo's module when not empty
    std::size_t logoModule = 3;
    std::size_t logoModuleSize = std::size_t{300} << 10;  // the logo's module, inflated
};

// Empty when the modules do not fit the flash size.
firmware::Bytes makeSampleImage(const SampleRecipe& recipe);

}  // namespace lumvo::bench
