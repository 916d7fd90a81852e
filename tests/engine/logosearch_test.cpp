// The byte-string search and the logo's location in an image: tables of
// small cases for each rule, and both search paths (short and long needles)
// held against a plain std::search on random images.
#include <gtest/gtest.h>

#include <QByteArray>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/logosearch.h"

using namespace lumvo::engine;

namespace {

// Turns hex text into raw bytes, so "000001b3" becomes the four bytes 00 00 01 B3 of a sequence
// header.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// One search case: from is the offset where the search starts, and expected is the first match at
// or after it, or -1 when there is none.
struct FindCase {
    std::string name;
    QByteArray haystack;
    QByteArray needle;
    qsizetype from;
    qsizetype expected;
};

// Lets gtest print a failing case by its name instead of dumping its byte arrays.
void PrintTo(const FindCase& findCase, std::ostream* out)
{
    *out << findCase.name;
}

class FindBytesTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindBytesTest, FindsFirstOccurrenceAtOrAfterFrom)
{
    const FindCase& c = GetParam();
    EXPECT_EQ(findBytes(c.haystack, c.needle, c.from), c.expected);
}

const QByteArray kLong = QByteArray("0123456789abcdefXYZ");  // 19 bytes: the Horspool path

// Among the cases: RunOfZerosBeforeCode has bytes 0 to 6 zero, 01 at 7 and B3 at 8, so the match
// starts at 5; FromPastLastStart leaves only 3 bytes from offset 5, too few for the needle; a
// negative from counts as 0; an empty needle finds nothing rather than matching at 0;
// LongNeedleNearMiss differs from kLong only in its last byte. The lambda names each test after
// its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindBytesTest,
    ::testing::Values(FindCase{"AtStart", hex("000001b3ff"), hex("000001b3"), 0, 0},
                      FindCase{"AtEnd", hex("ff00000001b3"), hex("000001b3"), 0, 2},
                      FindCase{"Absent", hex("000001b7000001"), hex("000001b3"), 0, -1},
                      FindCase{"CutOffAtEnd", hex("aa000001"), hex("000001b3"), 0, -1},
                      FindCase{"LastByteEarlierThanAMatch", hex("b3b3000001b3"), hex("000001b3"), 0, 2},
                      FindCase{"RunOfZerosBeforeCode", hex("0000000000000001b3"), hex("000001b3"), 0, 5},
                      FindCase{"FromSkipsEarlierMatch", hex("000001b3000001b3"), hex("000001b3"), 1, 4},
                      FindCase{"FromAtMatch", hex("000001b3000001b3"), hex("000001b3"), 4, 4},
                      FindCase{"FromPastLastStart", hex("000001b3000001b3"), hex("000001b3"), 5, -1},
                      FindCase{"FromBeyondEnd", hex("000001b3"), hex("000001b3"), 99, -1},
                      FindCase{"NegativeFromIsStart", hex("000001b3"), hex("000001b3"), -3, 0},
                      FindCase{"EmptyNeedle", hex("000001b3"), QByteArray(), 0, -1},
                      FindCase{"EmptyHaystack", QByteArray(), hex("000001b3"), 0, -1},
                      FindCase{"NeedleLongerThanHaystack", hex("0000"), hex("000001b3"), 0, -1},
                      FindCase{"WholeHaystack", hex("000001b3"), hex("000001b3"), 0, 0},
                      FindCase{"OneByteNeedle", hex("010203"), hex("03"), 0, 2},
                      FindCase{"LongNeedleInside", "--" + kLong + "--" + kLong, kLong, 0, 2},
                      FindCase{"LongNeedleFrom", "--" + kLong + "--" + kLong, kLong, 3, 23},
                      FindCase{"LongNeedleNearMiss", "--" + kLong.left(18) + "Q", kLong, 0, -1}),
    [](const auto& info) { return info.param.name; });

// Overlapping matches are not reported: after a match at 0 in "aaaaa" the search goes on at 2, so
// 1 and 3 are skipped. In 40 'z' bytes a 17-byte needle matches at 0 and 17, and the next try at
// 34 would need 51 bytes.
TEST(FindAllOccurrences, ListsEveryMatchWithoutOverlap)
{
    EXPECT_EQ(findAllOccurrences("aaaaa", "aa"), (QList<qsizetype>{0, 2}));
    EXPECT_EQ(findAllOccurrences("xaayaa", "aa"), (QList<qsizetype>{1, 4}));
    EXPECT_EQ(findAllOccurrences("xyz", "aa"), QList<qsizetype>());
    EXPECT_EQ(findAllOccurrences("xyz", ""), QList<qsizetype>());
    // The second copy starts after 19 bytes of kLong and two dashes, at 21.
    EXPECT_EQ(findAllOccurrences(kLong + "--" + kLong, kLong), (QList<qsizetype>{0, 21}));
    const QByteArray selfOverlapping = QByteArray(40, 'z');
    EXPECT_EQ(findAllOccurrences(selfOverlapping, QByteArray(17, 'z')), (QList<qsizetype>{0, 17}));
}

// The plain reference: every non-overlapping occurrence found by std::search.
QList<qsizetype> referenceOccurrences(const QByteArray& haystack, const QByteArray& needle)
{
    // Resumes each search at the end of the last hit, the same non-overlapping rule
    // findAllOccurrences is held to.
    QList<qsizetype> offsets;
    auto from = haystack.begin();
    while (true) {
        const auto hit = std::search(from, haystack.end(), needle.begin(), needle.end());
        if (hit == haystack.end())
            return offsets;
        offsets.append(hit - haystack.begin());
        from = hit + needle.size();
    }
}

TEST(FindAllOccurrences, AgreesWithPlainSearchOnRandomImages)
{
    // The fixed seed makes every run draw the same 200 images, so a failing round can be repeated.
    std::mt19937 random(20261212);
    for (int round = 0; round < 200; ++round) {
        // A small alphabet makes near misses and repeats common.
        const int alphabet = 2 + int(random() % 3);
        // The image is 0 to 2999 bytes long; the empty case tests the search on nothing.
        QByteArray image(int(random() % 3000), '\0');
        for (char& byte : image)
            byte = char(random() % alphabet);
        // The needle is 1 to 40 bytes, so both short needles and needles as long as kLong or
        // longer are drawn.
        const int needleSize = 1 + int(random() % 40);  // both sides of the long-needle threshold
        QByteArray needle;
        // Half the time, when the image is longer than the needle, the needle is cut from the
        // image, so at least one match exists; otherwise it is random bytes, which may or may not
        // occur.
        if (image.size() > needleSize && random() % 2)
            needle = image.mid(int(random() % (image.size() - needleSize)), needleSize);
        else
            for (int i = 0; i < needleSize; ++i)
                needle.append(char(random() % alphabet));
        ASSERT_EQ(findAllOccurrences(image, needle), referenceOccurrences(image, needle))
            << "round " << round << ", needle of " << needleSize << " bytes";
        // from is drawn from 0 to size - 1, and is 0 for an empty image, so image.begin() + from
        // is always inside the image or at its end.
        const qsizetype from = image.isEmpty() ? 0 : qsizetype(random() % image.size());
        const auto reference = std::search(image.begin() + from, image.end(), needle.begin(), needle.end());
        // The single search is checked too, since findAllOccurrences alone never starts anywhere
        // but after a match.
        ASSERT_EQ(findBytes(image, needle, from), reference == image.end() ? -1 : reference - image.begin())
            << "round " << round << ", from " << from;
    }
}

// found is what location.found() should report; stream is the bytes logoStreamOf should give,
// empty when the logo is not located.
struct LocateCase {
    std::string name;
    QByteArray image;
    bool found;
    QByteArray stream;
};

void PrintTo(const LocateCase& locateCase, std::ostream* out)
{
    *out << locateCase.name;
}

class LocateLogoTest : public ::testing::TestWithParam<LocateCase> {};

// The streams are compared as hex text so that a mismatch prints readable bytes.
TEST_P(LocateLogoTest, StreamRunsFromFirstHeaderThroughFirstEndCode)
{
    const LocateCase& c = GetParam();
    const LogoLocation location = locateLogo(c.image);
    EXPECT_EQ(location.found(), c.found);
    EXPECT_EQ(logoStreamOf(c.image, location).toHex(), c.stream.toHex());
}

// In EndCodeFirstGivesEmptyStream both codes exist, so found() is true, but the first end code at
// 0 comes before the header at 5; by the rule of the offsets test the length is 0 + 4 - 5 = -1 and
// no bytes come out. SecondHeaderInsideStreamKept shows the stream still ends at the first end
// code, with the inner header kept as data.
INSTANTIATE_TEST_SUITE_P(Cases, LocateLogoTest,
                         ::testing::Values(
                             // 00 00 01 B3, ten bytes of picture data, 00 00 01 B7, further bytes.
                             LocateCase{"EighteenByteExample",
                                        hex("000001b3"
                                            "0102030405060708090a"
                                            "000001b7"
                                            "eeff"),
                                        true,
                                        hex("000001b3"
                                            "0102030405060708090a"
                                            "000001b7")},
                             LocateCase{"InsideOtherBytes",
                                        hex("aabb"
                                            "000001b3"
                                            "77"
                                            "000001b7"
                                            "cc"),
                                        true,
                                        hex("000001b3"
                                            "77"
                                            "000001b7")},
                             LocateCase{"CodesBackToBack",
                                        hex("000001b3"
                                            "000001b7"),
                                        true,
                                        hex("000001b3"
                                            "000001b7")},
                             LocateCase{"SecondSequenceIgnored",
                                        hex("000001b3"
                                            "01"
                                            "000001b7"
                                            "000001b3"
                                            "02"
                                            "000001b7"),
                                        true,
                                        hex("000001b3"
                                            "01"
                                            "000001b7")},
                             LocateCase{"SecondHeaderInsideStreamKept",
                                        hex("000001b3"
                                            "01"
                                            "000001b3"
                                            "02"
                                            "000001b7"),
                                        true,
                                        hex("000001b3"
                                            "01"
                                            "000001b3"
                                            "02"
                                            "000001b7")},
                             LocateCase{"EndCodeFirstGivesEmptyStream",
                                        hex("000001b7"
                                            "55"
                                            "000001b3"
                                            "66"
                                            "000001b7"),
                                        true, QByteArray()},
                             LocateCase{"OnlyHeaderCode",
                                        hex("00"
                                            "000001b3"
                                            "0102"),
                                        false, QByteArray()},
                             LocateCase{"OnlyEndCode",
                                        hex("0102"
                                            "000001b7"),
                                        false, QByteArray()},
                             LocateCase{"NeitherCode", hex("000001b5000001"), false, QByteArray()},
                             LocateCase{"EmptyImage", QByteArray(), false, QByteArray()}),
                         [](const auto& info) { return info.param.name; });

TEST(LocateLogo, OffsetsOfBothCodes)
{
    // Two 0xFF bytes, the header, one data byte and the end code: 11 bytes in all.
    const LogoLocation location = locateLogo(hex("ffff"
                                                 "000001b3"
                                                 "01"
                                                 "000001b7"));
    EXPECT_EQ(location.headerOffset, 2);
    // The end code follows the header's 4 bytes and the 1 data byte: 2 + 4 + 1 = 7.
    EXPECT_EQ(location.endOffset, 7);
    EXPECT_EQ(location.streamOffset(), 2);
    // The length includes the end code: 7 + 4 - 2 = 9, the whole image minus the two leading
    // bytes.
    EXPECT_EQ(location.streamLength(), 9);
}

}  // namespace
