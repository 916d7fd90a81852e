// The container library on bytes in memory: round trips, the header it
// writes, raw images, checksums, and one refusal per malformed-input rule.
#include "firmwarefixtures.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <string_view>

namespace lumvo::firmware::testing {
namespace {

// One body to wrap in a container; make builds it on demand, so large random bodies exist only
// while their test runs.
struct BodyCase {
    std::string name;
    std::function<Bytes()> make;
};

// gtest prints just the case name instead of dumping the body bytes.
void PrintTo(const BodyCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

// Bodies from zero bytes up to 4 MiB: random data that hardly deflates, and compressible data that
// deflates well.
const std::vector<BodyCase> kBodyCases = {
    {"Empty", [] { return Bytes{}; }},
    {"OneByte", [] { return Bytes{0xB3}; }},
    {"OneMiBRandom", [] { return randomBytes(std::size_t{1} << 20); }},
    {"FourMiBCompressible", [] { return compressibleBytes(std::size_t{4} << 20); }},
};

class RoundTrip : public ::testing::TestWithParam<BodyCase> {};

TEST_P(RoundTrip, PackThenUnpackGivesTheUnpackedContainerBack)
{
    const Bytes body = GetParam().make();
    // Holds the bytes 0x01 and 0xFF and is 25 bytes long, shorter than the 32-byte label field, so
    // padding and arbitrary bytes are both exercised.
    const std::string_view label = "DVD-8202L v2.31 \x01\xFF label!";
    Bytes unpacked = wrapRawImage(body, label);
    // The unpacked container carries its CRC before packing, so the container expected after the
    // round trip includes it too.
    storeChecksum(unpacked, ChecksumField::UnpackedBody);

    const ConvertResult packed = convertFirmware(unpacked);
    ASSERT_EQ(packed.fault, FirmwareFault::None);
    EXPECT_EQ(packed.inputForm, ContainerForm::Unpacked);
    const Bytes& p = packed.output;
    ASSERT_GE(p.size(), layout::kSize);
    EXPECT_EQ(std::string(p.begin(), p.begin() + 8), "LVFWPACK");
    EXPECT_EQ(readLe32(p, layout::kHeaderLength), 0x70u);
    EXPECT_EQ(readLe32(p, layout::kFlags), 1u);
    EXPECT_EQ(readLe64(p, layout::kUnpackedLength), body.size());
    EXPECT_EQ(readLe64(p, layout::kStoredLength), p.size() - layout::kSize);
    // Packing leaves the stored-body CRC at zero; only the checksum tool for the packed form fills
    // it.
    EXPECT_EQ(readLe32(p, layout::kStoredCrc), 0u) << "set later by libchs 32, never by packing";
    EXPECT_EQ(readLe32(p, layout::kUnpackedCrc), crc32Of(body));
    EXPECT_EQ(std::string(p.begin() + layout::kLabel, p.begin() + layout::kLabel + label.size()), label);

    // Unpacks both with and without a stored-body CRC. Both must give the same unpacked container,
    // so that field does not reach the unpacked form.
    Bytes packedChecked = p;
    storeChecksum(packedChecked, ChecksumField::StoredBody);
    for (const Bytes* packedFile : std::initializer_list<const Bytes*>{&p, &packedChecked}) {
        const ConvertResult back = convertFirmware(*packedFile);
        ASSERT_EQ(back.fault, FirmwareFault::None);
        EXPECT_EQ(back.inputForm, ContainerForm::Packed);
        EXPECT_TRUE(back.output == unpacked) << "unpacked container differs after the round trip";
    }
}

INSTANTIATE_TEST_SUITE_P(Firmware, RoundTrip, ::testing::ValuesIn(kBodyCases),
                         [](const auto& info) { return info.param.name; });

TEST(FirmwarePack, DeflatesCompressibleBodiesToAFraction)
{
    const Bytes body = compressibleBytes(std::size_t{4} << 20);
    const Bytes packed = convertOrEmpty(wrapRawImage(body));
    ASSERT_FALSE(packed.empty());
    // 4 MiB of compressible data must shrink to under 419430 bytes, a tenth of its size.
    EXPECT_LT(packed.size(), body.size() / 10);
}

TEST(FirmwareWrapRawImage, WritesTheUnpackedHeaderWithAPaddedLabel)
{
    const Bytes body = randomBytes(1000);
    const Bytes wrapped = wrapRawImage(body, "ABC");
    ASSERT_EQ(wrapped.size(), layout::kSize + body.size());
    EXPECT_EQ(std::string(wrapped.begin(), wrapped.begin() + 8), "LVFWUNPK");
    EXPECT_EQ(readLe32(wrapped, layout::kFlags), 0u);
    EXPECT_EQ(readLe64(wrapped, layout::kUnpackedLength), body.size());
    EXPECT_EQ(readLe64(wrapped, layout::kStoredLength), body.size());
    // The unpacked CRC stays zero after wrapping; only storeChecksum fills it.
    EXPECT_EQ(readLe32(wrapped, layout::kUnpackedCrc), 0u);
    const Bytes label(wrapped.begin() + layout::kLabel, wrapped.begin() + layout::kSize);
    // The label field is zero-filled after the three given bytes, up to kLabelSize.
    Bytes expectedLabel(layout::kLabelSize, 0);
    expectedLabel[0] = 'A';
    expectedLabel[1] = 'B';
    expectedLabel[2] = 'C';
    EXPECT_EQ(label, expectedLabel);
    EXPECT_TRUE(std::equal(body.begin(), body.end(), wrapped.begin() + layout::kSize));
    EXPECT_EQ(readHeader(wrapped).fault, FirmwareFault::None);
}

TEST(FirmwareWrapRawImage, KeepsOnlyTheFirst32LabelBytes)
{
    const std::string longLabel(40, 'L');
    // A 40-byte label is cut to its first 32 bytes. The byte right after the header is the body's
    // first byte, 1, so the cut does not shift the body.
    const Bytes wrapped = wrapRawImage(Bytes{1, 2, 3}, longLabel);
    EXPECT_EQ(std::string(wrapped.begin() + layout::kLabel, wrapped.begin() + layout::kSize), std::string(32, 'L'));
    EXPECT_EQ(wrapped[layout::kSize], 1);
}

// Inputs without a container magic: a raw image is its own packed and unpacked form.
struct RawCase {
    std::string name;
    Bytes image;
};

void PrintTo(const RawCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

// Each case just misses a container magic: it is empty, one byte short of the eight magic bytes,
// the magic in lowercase, random, or an MPEG stream.
const std::vector<RawCase> kRawCases = {
    {"Empty", {}},
    {"SevenMagicBytes", Bytes{'L', 'V', 'F', 'W', 'P', 'A', 'C'}},
    {"LowercaseMagic",
     [] {
         // Random bytes whose first eight are overwritten with the lowercase magic, so matching is
         // case-sensitive.
         Bytes b = randomBytes(300);
         const std::string m = "LVFWpack";
         std::copy(m.begin(), m.end(), b.begin());
         return b;
     }()},
    {"RandomImage", randomBytes(100000, 11)},
    {"MpegStream", Bytes{0x00, 0x00, 0x01, 0xB3, 0x16, 0x00, 0xF0, 0x00, 0x00, 0x00, 0x01, 0xB7}},
};

class RawImage : public ::testing::TestWithParam<RawCase> {};

TEST_P(RawImage, ConvertsToAnExactCopyAndHasNoChecksumField)
{
    const Bytes& raw = GetParam().image;
    const ConvertResult converted = convertFirmware(raw);
    EXPECT_EQ(converted.fault, FirmwareFault::None);
    EXPECT_EQ(converted.inputForm, ContainerForm::Raw);
    EXPECT_TRUE(converted.output == raw);
    for (ChecksumField field : {ChecksumField::UnpackedBody, ChecksumField::StoredBody}) {
        const ChecksumResult checksum = computeChecksum(raw, field);
        EXPECT_EQ(checksum.fault, FirmwareFault::None);
        // A raw image has no header, so neither checksum field exists to fill.
        EXPECT_FALSE(checksum.applies);
    }
}

INSTANTIATE_TEST_SUITE_P(Firmware, RawImage, ::testing::ValuesIn(kRawCases),
                         [](const auto& info) { return info.param.name; });

TEST(FirmwareComputeChecksum, CoversTheBytesAfterTheHeaderOfTheMatchingFormOnly)
{
    const Bytes body = randomBytes(5000);
    const Bytes unpacked = wrapRawImage(body);
    const Bytes packed = convertOrEmpty(unpacked);
    const ChecksumResult of64 = computeChecksum(unpacked, ChecksumField::UnpackedBody);
    EXPECT_TRUE(of64.applies);
    EXPECT_EQ(of64.value, crc32Of(body));
    const ChecksumResult of32 = computeChecksum(packed, ChecksumField::StoredBody);
    EXPECT_TRUE(of32.applies);
    // The packed checksum covers everything after the header, which is the deflated stored body,
    // not the original body.
    EXPECT_EQ(of32.value, crc32Of(ByteView(packed).subspan(layout::kSize)));
    // Each field applies only to its own form; asking for the other form's field gives applies
    // false.
    EXPECT_FALSE(computeChecksum(unpacked, ChecksumField::StoredBody).applies);
    EXPECT_FALSE(computeChecksum(packed, ChecksumField::UnpackedBody).applies);
}

TEST(FirmwareCrc32, MatchesTheStandardCheckValue)
{
    const std::string check = "123456789";
    // The CRC-32 of the ASCII digits 1 to 9 is the published check value 0xCBF43926.
    EXPECT_EQ(crc32Of(ByteView(reinterpret_cast<const std::uint8_t*>(check.data()), check.size())), 0xCBF43926u);
}

// The cases and their expected faults come from malformedCases in the fixtures, one per
// malformed-input rule.
class MalformedInput : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedInput, IsRefusedWithItsFaultAndNoOutput)
{
    const Bytes file = GetParam().make();
    const ConvertResult converted = convertFirmware(file);
    EXPECT_EQ(converted.fault, GetParam().fault) << describeFault(converted.fault);
    EXPECT_TRUE(converted.output.empty());
}

TEST_P(MalformedInput, HeaderFaultsAlsoStopTheChecksumTool)
{
    const Bytes file = GetParam().make();
    // The fault of readHeader alone sets the expectation: the checksum tool must report the same
    // fault for both fields.
    const FirmwareFault headerFault = readHeader(file).fault;
    for (ChecksumField field : {ChecksumField::UnpackedBody, ChecksumField::StoredBody}) {
        const ChecksumResult checksum = computeChecksum(file, field);
        EXPECT_EQ(checksum.fault, headerFault);
        // With a clean header, whether the checksum applies depends on the form, so that case is
        // not checked here.
        if (headerFault != FirmwareFault::None) {
            EXPECT_FALSE(checksum.applies);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Firmware, MalformedInput, ::testing::ValuesIn(malformedCases()),
                         [](const auto& info) { return info.param.name; });

TEST(FirmwareInflateBody, DemandsExactlyTheAnnouncedLength)
{
    const Bytes body = compressibleBytes(100000);
    const Bytes stored = *deflateBody(body);
    EXPECT_EQ(inflateBody(stored, body.size()).body, body);
    // One byte too few or too many, or a length of zero, all give InflateLengthDisagrees rather
    // than a truncated or longer body.
    EXPECT_EQ(inflateBody(stored, body.size() - 1).fault, FirmwareFault::InflateLengthDisagrees);
    EXPECT_EQ(inflateBody(stored, body.size() + 1).fault, FirmwareFault::InflateLengthDisagrees);
    EXPECT_EQ(inflateBody(stored, 0).fault, FirmwareFault::InflateLengthDisagrees);
}

// zlib's own one-call inflate, as a reader of the container that knows
// nothing of how the body was deflated would use it.
Bytes inflatedByZlib(const Bytes& stored, std::size_t length)
{
    // Sized to the announced length. A different produced count, or any status other than Z_OK,
    // gives an empty result. For an empty body the result is empty either way, which still
    // matches.
    Bytes body(length);
    uLongf produced = static_cast<uLongf>(length);
    if (uncompress(body.data(), &produced, stored.data(), static_cast<uLong>(stored.size())) != Z_OK ||
        produced != length)
        return {};
    return body;
}

TEST(FirmwareDeflateBody, DeflatesLongBodiesInPartsIntoOneOrdinaryZlibStream)
{
    // A part is 1 MiB, 1048576 bytes.
    constexpr std::size_t part = std::size_t{1} << 20;
    // A random block repeated: once the first copy is in, every later byte
    // matches 16 KiB back, across the seams between parts too when each
    // part is primed with what lies before it.
    const Bytes block = randomBytes(std::size_t{1} << 14);
    Bytes repeated;
    // Appends 16 KiB blocks until at least 3*1048576+12345 = 3158073 bytes; that takes 193 blocks,
    // 3162112 bytes.
    while (repeated.size() < 3 * part + 12345)
        repeated.insert(repeated.end(), block.begin(), block.end());
    // The cases are empty, exactly one part, one byte past a part (so a seam holds a single byte),
    // just over two parts, and the repeated block across three seams.
    const std::vector<Bytes> bodies = {Bytes{}, randomBytes(part), randomBytes(part + 1),
                                       compressibleBytes(2 * part + 7), repeated};
    for (const Bytes& body : bodies) {
        const std::optional<Bytes> stored = deflateBody(body);
        ASSERT_TRUE(stored) << body.size() << " bytes";
        EXPECT_EQ(inflatedByZlib(*stored, body.size()), body) << body.size() << " bytes";
        EXPECT_EQ(inflateBody(*stored, body.size()).body, body) << body.size() << " bytes";

        // Against one deflate call over the whole body: the same bytes for
        // a body of one part, and hardly longer for more.
        Bytes whole(compressBound(static_cast<uLong>(body.size())));
        uLongf wholeLength = static_cast<uLongf>(whole.size());
        // Reference output of one compress2 call at level 9 over the whole body.
        ASSERT_EQ(compress2(whole.data(), &wholeLength, body.data(), static_cast<uLong>(body.size()), 9), Z_OK);
        whole.resize(wholeLength);
        // Up to one part the stream must match compress2 byte for byte. Beyond that, each full
        // part may add 64 bytes: for the repeated body, 3162112/1048576 = 3 parts give 192 bytes.
        if (body.size() <= part)
            EXPECT_EQ(*stored, whole) << body.size() << " bytes";
        else
            EXPECT_LE(stored->size(), whole.size() + 64 * (body.size() / part)) << body.size() << " bytes";
    }
}

TEST(FirmwareReadHeader, RefusesAnAbsurdLengthWithoutLookingAtTheBody)
{
    // A header claiming 1 GiB behind 8 stored bytes: refused by arithmetic
    // alone, so nothing near that size is ever allocated.
    Bytes file = wrapRawImage(Bytes(8, 0));
    // Turns the unpacked wrapper into a packed header over 8 zero bytes with the deflated flag
    // set.
    std::copy_n("LVFWPACK", 8, file.begin());
    writeLe32(file, layout::kFlags, kFlagDeflated);
    writeLe64(file, layout::kUnpackedLength, kMaxUnpackedLength);
    EXPECT_EQ(readHeader(file).fault, FirmwareFault::AbsurdUnpackedLength);
    EXPECT_EQ(convertFirmware(file).fault, FirmwareFault::AbsurdUnpackedLength);
    // At the ratio bound the header is acceptable and only the inflate fails.
    writeLe64(file, layout::kUnpackedLength, 8 * kMaxDeflateRatio);
    EXPECT_EQ(readHeader(file).fault, FirmwareFault::None);
    EXPECT_EQ(convertFirmware(file).fault, FirmwareFault::InflateFailed);
}

}  // namespace
}  // namespace lumvo::firmware::testing
