// A small MSB-first bit reader over a byte range, for reading the fixed-length
// fields of MPEG-1 headers. It never reads past its range: a caller asks
// whether the bits are there before taking them, and a read past the end
// gives zeros and marks the reader as overrun instead of touching memory.
#pragma once

#include <QByteArrayView>

#include <cstdint>

namespace lumvo::engine {

class BitReader {
public:
    explicit BitReader(QByteArrayView bytes)
        : bytes_(bytes)
    {}

    qsizetype bitsLeft() const { return bytes_.size() * 8 - position_; }
    bool has(qsizetype bitCount) const { return bitCount <= bitsLeft(); }
    bool overrun() const { return overrun_; }
    // Whole bytes consumed so far, counting a partly read byte.
    qsizetype bytesConsumed() const { return (position_ + 7) / 8; }

    // The next bitCount (0..32) bits as an unsigned number, first bit highest.
    std::uint32_t read(int bitCount)
    {
        std::uint32_t value = 0;
        for (int bit = 0; bit < bitCount; ++bit)
            value = (value << 1) | readBit();
        return value;
    }

    bool readFlag() { return read(1) != 0; }

private:
    std::uint32_t readBit()
    {
        if (position_ >= bytes_.size() * 8) {
            overrun_ = true;
            return 0;
        }
        const auto byte = static_cast<std::uint8_t>(bytes_[position_ / 8]);
        const int shift = 7 - static_cast<int>(position_ % 8);
        ++position_;
        return (byte >> shift) & 1u;
    }

    QByteArrayView bytes_;
    qsizetype position_ = 0;
    bool overrun_ = false;
};

}  // namespace lumvo::engine
