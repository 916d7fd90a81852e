// The lowest syntax levels against the code tables of ISO/IEC 11172-2:
// DC differentials, run/level codes with both escape forms, macroblock
// address increments with escapes, and the code tables' prefix property.
#include "bitstring.h"
#include "codec/mpeg1tables.h"
#include "codec/syntaxwriter.h"

#include <gtest/gtest.h>

namespace lumvo::testing {
namespace {

struct DcCase {
    int difference;
    bool luminance;
    const char* bits;  // size code, then the differential
};

TEST(SyntaxWriter, DcDifferentials)
{
    // Each case is the size code and then size bits; a negative difference is written as
    // difference + 2^size - 1, so -100 with size 7 gives 27, "0011011", and a zero difference has
    // a size code only.
    const DcCase cases[] = {
        {0, true, "100"},
        {0, false, "00"},
        {1, true,
         "00"
         "1"},
        {-1, true,
         "00"
         "0"},
        {3, false,
         "10"
         "11"},
        {-3, false,
         "10"
         "00"},
        {-2, true,
         "01"
         "01"},
        {100, true,
         "111110"
         "1100100"},
        {-100, true,
         "111110"
         "0011011"},
        {255, false,
         "11111110"
         "11111111"},
        {-255, true,
         "1111110"
         "00000000"},
    };
    // The bits that the lambda writes are compared, as text, with the expected string, and the
    // difference and component are printed on a mismatch.
    for (const DcCase& c : cases)
        EXPECT_EQ(
            bitsWrittenBy([&](codec::BitWriter& bits) { codec::writeDcDifferential(bits, c.difference, c.luminance); }),
            c.bits)
            << c.difference << (c.luminance ? " luma" : " chroma");
}

struct RunLevelCase {
    int run;
    int level;
    const char* bits;
};

TEST(SyntaxWriter, RunLevelCodesAndEscapes)
{
    // Table codes end in a sign bit, 0 for positive; the escape is 000001 and a 6-bit run, then an
    // 8-bit two's complement level for -127 to 127, else 00000000 or 10000000 followed by the low
    // byte, so -255 gives "10000000" "00000001".
    const RunLevelCase cases[] = {
        {0, 1, "110"},
        {0, -1, "111"},
        {1, 1, "0110"},
        {0, 40, "0000000000100000"},
        {1, -18, "00000000000100001"},
        {31, 1, "00000000000110110"},
        {0, 41,
         "000001"
         "000000"
         "00101001"},  // escape, 8-bit level
        {32, -1,
         "000001"
         "100000"
         "11111111"},  // run beyond the table
        {2, -127,
         "000001"
         "000010"
         "10000001"},
        {0, 128,
         "000001"
         "000000"
         "00000000"
         "10000000"},  // 16-bit form, positive
        {5, -128,
         "000001"
         "000101"
         "10000000"
         "10000000"},  // -128 has no 8-bit form
        {0, -255,
         "000001"
         "000000"
         "10000000"
         "00000001"},
        {62, 255,
         "000001"
         "111110"
         "00000000"
         "11111111"},
    };
    for (const RunLevelCase& c : cases)
        EXPECT_EQ(bitsWrittenBy([&](codec::BitWriter& bits) { codec::writeRunLevel(bits, c.run, c.level); }), c.bits)
            << "run " << c.run << " level " << c.level;
}

TEST(SyntaxWriter, MacroblockAddressIncrements)
{
    std::string sevenEscapes;
    for (int escape = 0; escape < 7; ++escape)
        sevenEscapes += "00000001000";
    // Increments above 33 take one escape per 33 and then the code of the rest, so 34 is one
    // escape and the code of 1.
    const std::pair<int, std::string> cases[] = {
        {1, "1"},
        {2, "011"},
        {8, "0000111"},
        {33, "00000011000"},
        {34, "00000001000"
             "1"},
        {67, "00000001000"
             "00000001000"
             "1"},
        {256, sevenEscapes + "00000100000"},  // 256 = 7 * 33 + 25
    };
    for (const auto& [increment, expected] : cases)
        EXPECT_EQ(
            bitsWrittenBy([&](codec::BitWriter& bits) { codec::writeMacroblockAddressIncrement(bits, increment); }),
            expected)
            << increment;
}

// A mistyped code usually breaks the prefix property or makes the table
// ambiguous; decoders then mis-read everything after it.
template <typename Codes>
void expectPrefixFree(const Codes& codes)
{
    // Checks each ordered pair, so each code is tested as a prefix of every other.
    for (std::size_t a = 0; a < codes.size(); ++a)
        for (std::size_t b = 0; b < codes.size(); ++b) {
            if (a == b)
                continue;
            const auto& [codeA, lengthA] = codes[a];
            const auto& [codeB, lengthB] = codes[b];
            // Only a code no longer than the other can be its prefix; equal lengths still get
            // compared, so duplicates are caught too.
            if (lengthA > lengthB)
                continue;
            // Shifting the longer code right keeps its first lengthA bits, so "11" and "110" give
            // 6 >> 1 = 3 and fail.
            EXPECT_NE(codeB >> (lengthB - lengthA), codeA) << "code " << a << " is a prefix of code " << b;
        }
}

TEST(CodeTables, ArePrefixFree)
{
    std::vector<std::pair<unsigned, int>> coefficients;
    // Table entries are stored without their sign bit, so each one is checked with both sign bits,
    // one bit longer.
    for (const codec::RunLevelCode& entry : codec::kDctCoeffNextCodes) {
        coefficients.emplace_back((entry.code << 1) | 0u, entry.length + 1);
        coefficients.emplace_back((entry.code << 1) | 1u, entry.length + 1);
    }
    // End of block and escape share the coefficient code space, so they go into the same check.
    coefficients.emplace_back(codec::kEndOfBlockCode.code, codec::kEndOfBlockCode.length);
    coefficients.emplace_back(codec::kEscapeCode.code, codec::kEscapeCode.length);
    expectPrefixFree(coefficients);

    std::vector<std::pair<unsigned, int>> increments;
    for (const codec::VlcCode& code : codec::kMacroblockAddressIncrementCodes)
        increments.emplace_back(code.code, code.length);
    increments.emplace_back(codec::kMacroblockEscapeCode.code, codec::kMacroblockEscapeCode.length);
    expectPrefixFree(increments);

    for (const auto* table : {&codec::kDcSizeLuminanceCodes, &codec::kDcSizeChrominanceCodes}) {
        std::vector<std::pair<unsigned, int>> sizes;
        for (const codec::VlcCode& code : *table)
            sizes.emplace_back(code.code, code.length);
        expectPrefixFree(sizes);
    }
}

TEST(CodeTables, ZigzagVisitsEveryCoefficientOnce)
{
    std::array<int, 64> seen{};
    for (std::uint8_t index : codec::kZigzagScan)
        ++seen[index];
    // Sixty-four counts of exactly one over 64 slots means each coefficient position appears once.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 64);
}

}  // namespace
}  // namespace lumvo::testing
