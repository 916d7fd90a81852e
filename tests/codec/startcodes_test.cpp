// The start code search and the rule that finds the logo and the stills in
// firmware bytes: a table of small byte fixtures per rule, and the memchr
// search held against a plain std::search on random bytes.
#include "codec/startcodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using lumvo::codec::kNoStartCode;
using lumvo::codec::StreamPlace;

using Bytes = std::vector<std::uint8_t>;

// Bytes from hexadecimal text ("000001b3 ff"); blanks are skipped.
Bytes hex(const std::string& text)
{
    // Collects the hex digits with blanks dropped, so "000001b3 ff" becomes "000001b3ff"; an empty
    // text gives no bytes.
    Bytes bytes;
    std::string digits;
    for (const char c : text)
        if (c != ' ')
            digits.push_back(c);
    // Reads two digits per byte, so "000001b3ff" gives five bytes; a trailing odd digit is dropped
    // because a pair needs i + 1 in range.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Cuts out the bytes from offset() for length(); a place that was not found gives no bytes.
Bytes streamOf(const Bytes& image, const StreamPlace& place)
{
    if (!place.found())
        return {};
    // A found place with zero length also gives no bytes, so a stream alone cannot tell found from
    // not found.
    return Bytes(image.begin() + std::ptrdiff_t(place.offset()),
                 image.begin() + std::ptrdiff_t(place.offset() + place.length()));
}

// ---------------------------------------------------------------- findLogo

struct LogoCase {
    std::string name;
    std::string image;
    // The number of the stream asked for: 1 is the logo, whose end code is searched from the
    // image's start, and 2 and on are the stills after it; 0 matches nothing.
    int logoNumber;
    // Checked apart from the stream, because a found but empty stream and a missing one both cut
    // out to no bytes.
    bool found;
    std::string stream;  // the stream found (empty for a found but empty one)
};

// Gtest prints a failing parameter through this overload, so failures show the case name rather
// than the struct's raw bytes.
void PrintTo(const LogoCase& logoCase, std::ostream* out)
{
    *out << logoCase.name;
}

class FindLogo : public testing::TestWithParam<LogoCase> {};

TEST_P(FindLogo, FindsTheNumberedLogo)
{
    const LogoCase& c = GetParam();
    const Bytes image = hex(c.image);
    const StreamPlace place = lumvo::codec::findLogo(image, c.logoNumber);
    // Found and stream are compared separately, since streamOf gives no bytes in both the empty
    // and the missing case.
    EXPECT_EQ(place.found(), c.found);
    EXPECT_EQ(streamOf(image, place), hex(c.stream));
}

// The last argument names each instance after its case, so names must stay unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindLogo,
    testing::Values(
        LogoCase{"NoHeaderCode", "0102 000001b7 03", 1, false, ""},
        LogoCase{"NoCodeAtAll", "000001b5 000001", 1, false, ""}, LogoCase{"EmptyImage", "", 1, false, ""},
        LogoCase{"HeaderWithoutEndCode", "ff 000001b3 0102", 1, false, ""},
        LogoCase{"OneStill", "aabb 000001b3 77 000001b7 cc", 1, true, "000001b3 77 000001b7"},
        LogoCase{"FirstOfTwoStills", "000001b3 01 000001b7 000001b3 02 000001b7", 1, true, "000001b3 01 000001b7"},
        LogoCase{"SecondOfTwoStills", "000001b3 01 000001b7 ee 000001b3 02 000001b7", 2, true, "000001b3 02 000001b7"},
        LogoCase{"ThirdOfTwoStills", "000001b3 01 000001b7 000001b3 02 000001b7", 3, false, ""},
        LogoCase{"NumberZero", "000001b3 01 000001b7", 0, false, ""},
        // The boot logo's end code is searched from the image's start: one in
        // front of the header code leaves a found but empty stream, while the
        // stills count from a header code on.
        LogoCase{"EndCodeFirstGivesAnEmptyLogo", "000001b7 55 000001b3 66 000001b7", 1, true, ""},
        LogoCase{"EndCodeFirstSkippedByTheStills", "000001b7 55 000001b3 66 000001b7 000001b3 77 000001b7", 2, true,
                 "000001b3 77 000001b7"},
        LogoCase{"SecondHeaderInsideTheLogoKept", "000001b3 01 000001b3 02 000001b7", 1, true,
                 "000001b3 01 000001b3 02 000001b7"},
        LogoCase{"SecondStillWithoutEndCode", "000001b3 01 000001b7 000001b3 02", 2, false, ""},
        // A start code cut off by the end of the bytes is no start code.
        LogoCase{"EndCodeSplitAtTheEnd", "000001b3 0102 000001", 1, false, ""},
        LogoCase{"HeaderCodeSplitAtTheEnd", "000001b7 000001", 1, false, ""},
        LogoCase{"EndCodeOfTheSecondStillSplit", "000001b3 01 000001b7 000001b3 02 000001", 2, false, ""},
        // Zero bytes in front of a prefix belong to no start code.
        LogoCase{"RunOfZerosBeforeTheCodes", "00000000 000001b3 05 0000000001b7", 1, true, "000001b3 05 0000000001b7"}),
    [](const auto& info) { return info.param.name; });

TEST(FindLogo, GivesTheOffsetsOfBothCodes)
{
    // The header code sits after the two ff bytes, at 2; the end code follows four code bytes and
    // one data byte, at 7.
    const Bytes image = hex("ffff 000001b3 01 000001b7");
    const StreamPlace place = lumvo::codec::findLogo(image);
    EXPECT_EQ(place.headerOffset, 2u);
    EXPECT_EQ(place.endOffset, 7u);
    // The length reaches through the end code's four bytes: 7 + 4 - 2 = 9.
    EXPECT_EQ(place.length(), 9u);

    const StreamPlace endFirst = lumvo::codec::findLogo(hex("000001b7 000001b3"));
    EXPECT_EQ(endFirst.headerOffset, 4u);
    EXPECT_EQ(endFirst.endOffset, 0u);
    // An end code in front of the header code gives zero length rather than a negative one.
    EXPECT_EQ(endFirst.length(), 0u);

    const StreamPlace headerOnly = lumvo::codec::findLogo(hex("000001b3 00"));
    EXPECT_EQ(headerOnly.headerOffset, 0u);
    // With no end code at all the end offset is kNoStartCode and the length is again zero.
    EXPECT_EQ(headerOnly.endOffset, kNoStartCode);
    EXPECT_EQ(headerOnly.length(), 0u);
}

// ---------------------------------------------------------------- findStills

TEST(FindStills, ListsEachHeaderCodeThroughTheFirstEndCodeAfterIt)
{
    // The leading end code has no header before it, the second header code stays inside the first
    // still, and the trailing header code has no end code after it.
    const Bytes image = hex("000001b7 aa 000001b3 01 000001b3 02 000001b7 bb 000001b3 03 000001b7 000001b3 04");
    const std::vector<StreamPlace> stills = lumvo::codec::findStills(image);
    // ASSERT stops the test here, so stills[1] is never read from a shorter list.
    ASSERT_EQ(stills.size(), 2u);
    EXPECT_EQ(streamOf(image, stills[0]), hex("000001b3 01 000001b3 02 000001b7"));
    EXPECT_EQ(streamOf(image, stills[1]), hex("000001b3 03 000001b7"));
    // An end code in front of the only header code ends no still.
    EXPECT_TRUE(lumvo::codec::findStills(hex("000001b7 000001b3")).empty());
}

// ---------------------------------------------------------------- findStartCode

struct StartCodeCase {
    std::string name;
    std::string bytes;
    // Any other value picks the overload that also matches the byte behind the prefix.
    int value;  // -1: any start code
    // The offset the search starts at; the cases include one equal to a match and one beyond the
    // end.
    std::size_t from;
    // Offset of the prefix's first zero byte, as "00000001 00" gives 1, or kNoStartCode when none
    // qualifies.
    std::size_t expected;
};

void PrintTo(const StartCodeCase& startCodeCase, std::ostream* out)
{
    *out << startCodeCase.name;
}

class FindStartCode : public testing::TestWithParam<StartCodeCase> {};

TEST_P(FindStartCode, FindsTheFirstWholeCodeAtOrAfterFrom)
{
    const StartCodeCase& c = GetParam();
    const Bytes bytes = hex(c.bytes);
    // The two-argument overload accepts any value byte; the three-argument one needs the given
    // value.
    const std::size_t found = c.value < 0 ? lumvo::codec::findStartCode(bytes, c.from)
                                          : lumvo::codec::findStartCode(bytes, std::uint8_t(c.value), c.from);
    EXPECT_EQ(found, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FindStartCode,
                         testing::Values(StartCodeCase{"AnyAtStart", "000001b8 00", -1, 0, 0},
                                         StartCodeCase{"AnyAfterZeros", "00000001 00", -1, 0, 1},
                                         StartCodeCase{"AnyFromSkipsEarlier", "00000100 000001b2", -1, 1, 4},
                                         StartCodeCase{"AnyValueByteCutOff", "ff 000001", -1, 0, kNoStartCode},
                                         StartCodeCase{"AnyFromPastTheLast", "000001b3", -1, 1, kNoStartCode},
                                         StartCodeCase{"ValueAtEnd", "ff 00000001b3", 0xB3, 0, 2},
                                         StartCodeCase{"ValueWithoutPrefix", "b3 b3 0001b3 000101b3", 0xB3, 0,
                                                       kNoStartCode},
                                         StartCodeCase{"OtherValueSkipped", "000001b7 000001b3", 0xB3, 0, 4},
                                         StartCodeCase{"ValueCutOff", "aa 000001", 0xB3, 0, kNoStartCode},
                                         StartCodeCase{"PictureCodeAmongZeros", "0000 000001 00", 0x00, 0, 2},
                                         StartCodeCase{"FromAtAMatch", "000001b3 000001b3", 0xB3, 4, 4},
                                         StartCodeCase{"FromBeyondTheEnd", "000001b3", 0xB3, 99, kNoStartCode},
                                         StartCodeCase{"ShorterThanACode", "0000", 0xB3, 0, kNoStartCode}),
                         [](const auto& info) { return info.param.name; });

// The plain reference: std::search for the whole code, or for the prefix with
// a byte behind it.
std::size_t referenceFind(const Bytes& bytes, int value, std::size_t from)
{
    // For any code only the three prefix bytes are searched, and the value byte is checked for
    // below.
    const Bytes code = value < 0 ? Bytes{0, 0, 1} : Bytes{0, 0, 1, std::uint8_t(value)};
    // Guards the iterator arithmetic, since from may be up to one past the size in the random
    // test.
    if (from > bytes.size())
        return kNoStartCode;
    const auto hit = std::search(bytes.begin() + std::ptrdiff_t(from), bytes.end(), code.begin(), code.end());
    // A prefix that fills the last three bytes leaves no value byte, so it is not a start code,
    // matching the cut-off cases above.
    if (hit == bytes.end() || (value < 0 && hit + 3 == bytes.end()))
        return kNoStartCode;
    return std::size_t(hit - bytes.begin());
}

TEST(FindStartCode, AgreesWithPlainSearchOnRandomBytes)
{
    // A fixed seed makes every run draw the same bytes, so a failure reappears with the reported
    // round.
    std::mt19937 random(20261214);
    // Half the alphabet is zero, so prefixes, runs of zeros and cut-off codes turn up often, with
    // two real code values among the rest.
    const std::uint8_t alphabet[] = {0x00, 0x00, 0x00, 0x01, 0xB3, 0xB7};
    for (int round = 0; round < 2000; ++round) {
        // Lengths run from 0 to 39, so empty inputs are covered too.
        Bytes bytes(random() % 40);
        for (std::uint8_t& byte : bytes)
            byte = alphabet[random() % std::size(alphabet)];
        // From ranges up to size + 1, which exercises both from at the end and from beyond it.
        const std::size_t from = random() % (bytes.size() + 2);
        // Tries any code and three values, including 0x00, whose code can hide among runs of
        // zeros.
        for (const int value : {-1, 0xB3, 0xB7, 0x00}) {
            const std::size_t found = value < 0 ? lumvo::codec::findStartCode(bytes, from)
                                                : lumvo::codec::findStartCode(bytes, std::uint8_t(value), from);
            ASSERT_EQ(found, referenceFind(bytes, value, from))
                << "round " << round << ", value " << value << ", from " << from;
        }
    }
}

}  // namespace
