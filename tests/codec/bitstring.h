// Test helper: what a BitWriter produced, as a string of '0' and '1'.
#pragma once

#include "codec/bitwriter.h"

#include <functional>
#include <string>
#include <vector>

namespace lumvo::testing {

// Runs `write` on a fresh writer and returns exactly the bits it wrote.
inline std::string bitsWrittenBy(const std::function<void(codec::BitWriter&)>& write)
{
    std::vector<std::uint8_t> bytes;
    codec::BitWriter bits(bytes);
    write(bits);
    // Mark the end with a single 1 so that the zero padding can be cut off.
    bits.put(1, 1);
    bits.alignWithZeros();
    bits.flush();
    std::string text;
    for (std::uint8_t byte : bytes)
        for (int bit = 7; bit >= 0; --bit)
            text += ((byte >> bit) & 1) ? '1' : '0';
    return text.substr(0, text.find_last_of('1'));
}

}  // namespace lumvo::testing
