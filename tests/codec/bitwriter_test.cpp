// The bit writer: field packing across the 32-bit flush boundary, masking of
// signed values and byte-aligned start codes.
#include "bitstring.h"

#include <gtest/gtest.h>

namespace lumvo::testing {
namespace {

TEST(BitWriter, PacksFieldsMostSignificantFirstAcrossWordBoundaries)
{
    std::vector<std::uint8_t> bytes;
    codec::BitWriter bits(bytes);
    bits.put(0x5, 3);          // 101
    bits.put(0x3FFFFFFF, 30);  // thirty ones, crossing the first 32-bit flush
    bits.put(0, 7);
    bits.put(0xABCDEF01, 32);
    bits.flush();
    const std::vector<std::uint8_t> expected = {0xBF, 0xFF, 0xFF, 0xFF, 0x80, 0xAB, 0xCD, 0xEF, 0x01};
    EXPECT_EQ(bytes, expected);
}

struct SignedCase {
    int value;
    int length;
    const char* bits;
};

TEST(BitWriter, SignedValuesAreMaskedToTheirLength)
{
    const SignedCase cases[] = {{-1, 3, "111"}, {-128, 8, "10000000"}, {5, 4, "0101"}, {-2, 2, "10"}};
    for (const SignedCase& c : cases)
        // A leading and a trailing field show that no sign bits spill over.
        EXPECT_EQ(bitsWrittenBy([&](codec::BitWriter& bits) {
                      bits.put(0, 2);
                      bits.putSigned(c.value, c.length);
                      bits.put(0, 2);
                  }),
                  std::string("00") + c.bits + "00")
            << c.value;
}

TEST(BitWriter, StartCodesAreByteAligned)
{
    std::vector<std::uint8_t> bytes;
    codec::BitWriter bits(bytes);
    bits.put(1, 1);
    bits.putStartCode(0xB7);
    bits.flush();
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x80, 0x00, 0x00, 0x01, 0xB7}));
}

}  // namespace
}  // namespace lumvo::testing
