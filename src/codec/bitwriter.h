// A big-endian bit writer for MPEG-1 syntax: bits gather in a 64-bit
// accumulator and leave it four bytes at a time, so a field write costs a
// shift and an or, not a loop over bits.
#pragma once

#include <cassert>
#include <cstdint>
#include <vector>

namespace lumvo::codec {

class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& sink)
        : sink_(sink)
    {}

    // Appends the low `length` bits of `value`, most significant first.
    // The caller passes a value that fits; length is 0..32.
    void put(std::uint32_t value, int length)
    {
        assert(length >= 0 && length <= 32);
        assert(length == 32 || (value >> length) == 0);
        if (length == 0)
            return;
        accumulator_ = (accumulator_ << length) | value;
        pending_ += length;
        if (pending_ >= 32) {
            pending_ -= 32;
            const auto word = static_cast<std::uint32_t>(accumulator_ >> pending_);
            sink_.push_back(static_cast<std::uint8_t>(word >> 24));
            sink_.push_back(static_cast<std::uint8_t>(word >> 16));
            sink_.push_back(static_cast<std::uint8_t>(word >> 8));
            sink_.push_back(static_cast<std::uint8_t>(word));
        }
    }

    // Signed fields (DC differences, escape levels) are two's complement in
    // `length` bits; masking here keeps the sign bits of a negative int from
    // spilling into the fields before it.
    void putSigned(std::int32_t value, int length)
    {
        const std::uint32_t mask = length == 32 ? 0xFFFFFFFFu : ((1u << length) - 1u);
        put(static_cast<std::uint32_t>(value) & mask, length);
    }

    void putFlag(bool flag) { put(flag ? 1u : 0u, 1); }

    bool byteAligned() const { return pending_ % 8 == 0; }

    // next_start_code(): zero bits up to the next byte boundary.
    void alignWithZeros()
    {
        if (pending_ % 8 != 0)
            put(0, 8 - pending_ % 8);
    }

    // A start code: byte aligned, 00 00 01 and the code byte.
    void putStartCode(std::uint8_t code)
    {
        alignWithZeros();
        put(0x000001u, 24);
        put(code, 8);
    }

    // Moves the whole bytes still held in the accumulator to the sink; the
    // writer must be byte aligned (every MPEG-1 layer ends so).
    void flush()
    {
        assert(byteAligned());
        while (pending_ > 0) {
            pending_ -= 8;
            sink_.push_back(static_cast<std::uint8_t>(accumulator_ >> pending_));
        }
    }

private:
    std::vector<std::uint8_t>& sink_;
    std::uint64_t accumulator_ = 0;
    int pending_ = 0;  // bits in the accumulator not yet in the sink
};

}  // namespace lumvo::codec
