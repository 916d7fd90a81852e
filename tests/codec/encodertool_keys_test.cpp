// Lumvo.dll with the keys of our own after the usual 21 lines: the header
// values it is told to copy, the slice and group structure, exact-budget
// fitting judged by two decoders, and the refusal of a budget too small.
// Without them its streams are byte for byte those of the earlier encoder,
// and so are its exact-budget streams without SOFTEN_TO_FIT.
#include "codec/ppmreader.h"
#include "decoders.h"
#include "testpictures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lumvo::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends each line with a CRLF ending after the text already there, so the keys follow the
// parameter file's last line in the order given; an empty list returns the file unchanged. For
// example, "A" with {"X 1"} becomes "A" followed by "X 1\r\n".
std::string withKeys(std::string file, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        file += line + "\r\n";
    return file;
}

// The sequence header's fields, read bit by bit after 00 00 01 B3.
struct HeaderFields {
    // Each field holds its raw bits as an unsigned number with no scaling. For example, bitRate is
    // the 18-bit code itself and vbv the 10-bit code. All fields start at zero.
    unsigned width = 0, height = 0, aspect = 0, rate = 0, bitRate = 0, marker = 0, vbv = 0, constrained = 0;
};

// Reads the MPEG-1 sequence header's eight fields, most significant bit first, through one shared
// bit cursor. The fields take 62 bits after the 32-bit start code, 94 bits in all, so the stream
// must hold at least 12 bytes and begin with the header; the only caller checks for 16 bytes
// first.
HeaderFields readSequenceHeader(const Bytes& stream)
{
    HeaderFields fields;
    std::size_t bit = 32;
    // bit / 8 picks the byte and 7 - bit % 8 the position counted from its top bit, so bit 32 is
    // the top bit of byte 4. For example, bytes AB C0 read at that point with take(12) give 0xABC.
    const auto take = [&](int length) {
        unsigned value = 0;
        for (int index = 0; index < length; ++index, ++bit)
            value = (value << 1) | ((stream[bit / 8] >> (7 - bit % 8)) & 1u);
        return value;
    };
    // The calls must stay in stream order, because each one advances the shared cursor by its own
    // length.
    fields.width = take(12);
    fields.height = take(12);
    fields.aspect = take(4);
    fields.rate = take(4);
    fields.bitRate = take(18);
    // The standard requires this bit to be 1; the test below checks it rather than expecting a
    // value from the case.
    fields.marker = take(1);
    fields.vbv = take(10);
    fields.constrained = take(1);
    return fields;
}

// stream stays empty when the run leaves no Lumvo.mpg, so the refusal tests can tell "nothing
// written" from a short stream.
struct Encoded {
    CommandResult run;
    Bytes stream;
};

// Writes the picture and parameter file under the fixed names the encoder is asked to read, runs
// it, and reads Lumvo.mpg only if it exists afterwards. A Lumvo.mpg placed there beforehand would
// be read back if the encoder left it.
Encoded encode(const TemporaryFolder& folder, const codec::RgbPicture& picture, const std::string& parameterFile)
{
    writePpm(folder / "Lumvo.PPM", picture);
    writeBytes(folder / "Mpgcfg.ini", parameterFile);
    Encoded encoded;
    encoded.run = runEncoder(folder.path(), "Mpgcfg.ini");
    if (std::filesystem::exists(folder / "Lumvo.mpg"))
        encoded.stream = readBytes(folder / "Lumvo.mpg");
    return encoded;
}

// Each decoder must run, report nothing unexpected and give exactly one picture of the asked size.
// After that, the two lumas must agree, and ffmpeg's luma must reach leastPsnr against the source.
// An ASSERT inside the loop returns from this helper, so the pictures[0] reads below are never
// reached with an empty list.
void expectBothDecodersAgree(const std::filesystem::path& stream, int width, int height,
                             const codec::RgbPicture& source, double leastPsnr)
{
    const DecoderRun ffmpeg = decodeWithFfmpeg(stream);
    const DecoderRun mpeg2dec = decodeWithMpeg2dec(stream);
    for (const DecoderRun* run : {&ffmpeg, &mpeg2dec}) {
        EXPECT_TRUE(run->ran);
        EXPECT_EQ(run->unexpectedMessages, "");
        ASSERT_EQ(run->pictures.size(), 1u);
        EXPECT_EQ(run->pictures[0].width, width);
        EXPECT_EQ(run->pictures[0].height, height);
    }
    // Agreement between the decoders is held to 50 dB, far above the 20 to 34 dB bars used here
    // against the source.
    EXPECT_GE(psnr(ffmpeg.pictures[0].luma, mpeg2dec.pictures[0].luma), 50.0);
    EXPECT_GE(psnr(ffmpeg.pictures[0].luma, referenceLuma(source)), leastPsnr);
}

TEST(EncoderKeys, WithoutNewKeysTheStreamsAreThoseOfTheEarlierEncoder)
{
    // unchanged-q*.mpg were written by the encoder before these keys existed,
    // from unchanged.ppm with the program's file at these scales and slices.
    const std::filesystem::path data = std::filesystem::path(LUMVO_SOURCE_DIR) / "tests/codec/data";
    // Each pair is an IQSCALE and a SLICES_PER_FRAME. Scales 1 and 31 are the two ends of the
    // MPEG-1 quantiser scale range, and 5 lies between them.
    const std::tuple<int, int> cases[] = {{1, 1}, {5, 3}, {31, 5}};
    for (const auto& [scale, slices] : cases) {
        TemporaryFolder folder;
        // The stored picture is copied rather than rewritten, so the input bytes are exactly those
        // the stored streams were made from.
        std::filesystem::copy_file(data / "unchanged.ppm", folder / "Lumvo.PPM");
        // Only the SLICES_PER_FRAME line is replaced and no keys are appended, so the encoder sees
        // just the program's own lines.
        writeBytes(folder / "Mpgcfg.ini", replaceLine(programParameterFile(176, 72, scale), 4,
                                                      "SLICES_PER_FRAME   " + std::to_string(slices)));
        const CommandResult run = runEncoder(folder.path(), "Mpgcfg.ini");
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        // The expected stream is chosen by scale alone, for example unchanged-q5.mpg for the {5,
        // 3} case.
        EXPECT_EQ(readBytes(folder / "Lumvo.mpg"), readBytes(data / ("unchanged-q" + std::to_string(scale) + ".mpg")))
            << "IQSCALE " << scale;
    }
}

// The pictures the budget streams of tests/codec/data were made from:
// unchanged.ppm as it is, its bytes reversed (turned half round, red and
// blue swapped), and tiled two by two.
codec::RgbPicture budgetPicture(const std::string& name)
{
    const std::filesystem::path data = std::filesystem::path(LUMVO_SOURCE_DIR) / "tests/codec/data";
    codec::RgbPicture picture = codec::readPpmFile(data / "unchanged.ppm").picture;
    // Reversing the whole byte buffer reverses the pixel order and each pixel's byte order at
    // once.
    if (name == "reversed")
        std::reverse(picture.rgb.begin(), picture.rgb.end());
    // Each output pixel (x, y) copies source pixel (x mod width, y mod height). For example, with
    // a 10-pixel-wide source, x = 13 takes column 3. The buffer holds 3 bytes per pixel times four
    // copies, hence width * height * 12.
    if (name == "tiled") {
        codec::RgbPicture tiled{2 * picture.width, 2 * picture.height,
                                Bytes(static_cast<std::size_t>(picture.width) * picture.height * 12)};
        for (int y = 0; y < tiled.height; ++y)
            for (int x = 0; x < tiled.width; ++x)
                std::copy_n(picture.rgb.begin() + 3 * (static_cast<std::ptrdiff_t>(y % picture.height) * picture.width +
                                                       x % picture.width),
                            3, tiled.rgb.begin() + 3 * (static_cast<std::ptrdiff_t>(y) * tiled.width + x));
        return tiled;
    }
    // Any other name, such as "plain", gives the stored picture as it is.
    return picture;
}

struct UnchangedBudgetCase {
    // Named as budgetPicture takes it and as it appears in the expected file name.
    const char* picture;
    int target;
    std::vector<std::string> keys;  // after TARGET_BYTES
};

class UnchangedBudget : public ::testing::TestWithParam<UnchangedBudgetCase> {};

TEST_P(UnchangedBudget, WithoutSofteningTheStreamIsThatOfTheEarlierEncoder)
{
    // budget-*.mpg were written by the encoder before softening existed,
    // from these pictures, targets and keys after the program's 21 lines.
    const UnchangedBudgetCase& c = GetParam();
    const codec::RgbPicture picture = budgetPicture(c.picture);
    // TARGET_BYTES always comes first, so it is the first line after the program's 21, with the
    // case's keys after it.
    std::vector<std::string> keys{"TARGET_BYTES " + std::to_string(c.target)};
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    TemporaryFolder folder;
    const Encoded encoded =
        encode(folder, picture, withKeys(programParameterFile(picture.width, picture.height, 8), keys));
    ASSERT_EQ(encoded.run.exitCode, 0) << encoded.run.standardError;
    // A plain budget run prints nothing; the softening line on standard output is tied to
    // SOFTEN_TO_FIT.
    EXPECT_EQ(encoded.run.standardOutput, "");
    // For example, the case {"plain", 960} expects budget-plain-960.mpg.
    const std::string expected = std::string("budget-") + c.picture + "-" + std::to_string(c.target) + ".mpg";
    EXPECT_EQ(encoded.stream, readBytes(std::filesystem::path(LUMVO_SOURCE_DIR) / "tests/codec/data" / expected));
}

// Test names are built from picture and target, for example plain_960. Each pair here is distinct,
// so the generated names do not collide.
INSTANTIATE_TEST_SUITE_P(
    EncoderKeys, UnchangedBudget,
    ::testing::Values(UnchangedBudgetCase{"plain", 960, {}}, UnchangedBudgetCase{"plain", 3000, {"MIN_IQSCALE 2"}},
                      UnchangedBudgetCase{"plain", 20000, {}},
                      UnchangedBudgetCase{"reversed", 1500, {"SLICES_PER_ROW 1"}},
                      UnchangedBudgetCase{"reversed",
                                          5000,
                                          {"ASPECT_RATIO_CODE 12", "FRAME_RATE_CODE 4", "BIT_RATE 262143",
                                           "VBV_BUFFER_SIZE 112", "CONSTRAINED_PARAMETERS 0", "SLICES_PER_ROW 2",
                                           "GOP_HEADER 0"}},
                      UnchangedBudgetCase{"tiled", 3500, {"SLICES_PER_ROW 1"}},
                      UnchangedBudgetCase{"tiled", 12000, {"MIN_IQSCALE 3"}}),
    [](const auto& info) { return std::string(info.param.picture) + "_" + std::to_string(info.param.target); });

struct HeaderCase {
    const char* name;
    std::vector<std::string> keys;
    // An expected vbv of 0 means the field is not checked.
    HeaderFields expected;  // width and height come from the picture
    int slicesPerRow;       // 0: one slice for the picture
    bool groupHeader;

    // Lets gtest show the case by its name in failure messages.
    friend void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.name; }
};

class HeaderKeys : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderKeys, CopiesTheValuesAndBuildsTheStructureAsked)
{
    const HeaderCase& c = GetParam();
    // 720 by 480 is 45 by 30 macroblocks of 16 pixels, which the slice count below relies on.
    const codec::RgbPicture picture = makeTestPicture(720, 480);
    TemporaryFolder folder;
    const Encoded encoded = encode(folder, picture, withKeys(programParameterFile(720, 480, 6), c.keys));
    ASSERT_EQ(encoded.run.exitCode, 0) << encoded.run.standardError;
    // Sixteen bytes cover the 12 that readSequenceHeader reads.
    ASSERT_GE(encoded.stream.size(), 16u);

    const HeaderFields fields = readSequenceHeader(encoded.stream);
    EXPECT_EQ(fields.width, 720u);
    EXPECT_EQ(fields.height, 480u);
    EXPECT_EQ(fields.aspect, c.expected.aspect);
    EXPECT_EQ(fields.rate, c.expected.rate);
    EXPECT_EQ(fields.bitRate, c.expected.bitRate);
    EXPECT_EQ(fields.marker, 1u);
    // This skips the check for the case that asks for VBV_BUFFER_SIZE 0 and for the two cases that
    // do not set the key.
    if (c.expected.vbv != 0) {
        EXPECT_EQ(fields.vbv, c.expected.vbv);
    }
    EXPECT_EQ(fields.constrained, c.expected.constrained);

    // Slice start codes run from 0x01 to 0xAF. One slice per row over 30 macroblock rows gives 30,
    // two per row give 60, and 45 per row give 1350, one per macroblock.
    EXPECT_EQ(countStartCodes(encoded.stream, 0x01, 0xAF), c.slicesPerRow == 0 ? 1 : 30 * c.slicesPerRow);
    // 0xB8 is the group-of-pictures start code; each case expects exactly one or none.
    EXPECT_EQ(countStartCodes(encoded.stream, 0xB8, 0xB8), c.groupHeader ? 1 : 0);
    // The stream must close with the sequence end code.
    EXPECT_EQ(Bytes(encoded.stream.end() - 4, encoded.stream.end()), (Bytes{0, 0, 1, 0xB7}));
    expectBothDecodersAgree(folder / "Lumvo.mpg", 720, 480, picture, 34.0);
}

// Copied asks for the same header values as the stock logo's keys. The last two cases leave the
// header keys unset, and their expected fields are the values the encoder writes then. In
// RowKeyOverridesFrameKey, three slices per row mean 90 slices, not the 7 that SLICES_PER_FRAME
// asks for.
INSTANTIATE_TEST_SUITE_P(
    EncoderKeys, HeaderKeys,
    ::testing::Values(HeaderCase{"Copied",
                                 {"ASPECT_RATIO_CODE 12", "FRAME_RATE_CODE 4", "BIT_RATE 4000", "VBV_BUFFER_SIZE 112",
                                  "CONSTRAINED_PARAMETERS 0", "SLICES_PER_ROW 1", "GOP_HEADER 0"},
                                 {0, 0, 12, 4, 4000, 1, 112, 0},
                                 1,
                                 false},
                      HeaderCase{"TwoSlicesARowAndAGroup",
                                 {"GOP_HEADER 1", "SLICES_PER_ROW 2", "ASPECT_RATIO_CODE 3", "FRAME_RATE_CODE 3",
                                  "BIT_RATE 262143", "VBV_BUFFER_SIZE 0", "CONSTRAINED_PARAMETERS 1"},
                                 {0, 0, 3, 3, 262143, 1, 0, 1},
                                 2,
                                 true},
                      HeaderCase{
                          "EverySliceItsOwnMacroblock", {"SLICES_PER_ROW 45"}, {0, 0, 1, 5, 262143, 1, 0, 0}, 45, true},
                      HeaderCase{"RowKeyOverridesFrameKey",
                                 {"SLICES_PER_FRAME 7", "SLICES_PER_ROW 3"},
                                 {0, 0, 1, 5, 262143, 1, 0, 0},
                                 3,
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

struct BudgetCase {
    int width;
    int height;
    int target;
};

class ProgramBudget : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(ProgramBudget, FillsTheTargetWithAStreamBothDecodersRead)
{
    const BudgetCase& c = GetParam();
    const codec::RgbPicture picture = makeTestPicture(c.width, c.height);
    TemporaryFolder folder;
    const Encoded encoded =
        encode(folder, picture,
               withKeys(programParameterFile(c.width, c.height, 8),
                        {"TARGET_BYTES " + std::to_string(c.target), "MIN_IQSCALE 2", "SLICES_PER_ROW 1"}));
    // The run must succeed with no message at all, even when it has to search for a fitting
    // stream.
    ASSERT_EQ(encoded.run.exitCode, 0) << encoded.run.standardError;
    EXPECT_EQ(encoded.run.standardError, "");
    EXPECT_LE(encoded.stream.size(), static_cast<std::size_t>(c.target));
    // The stream must land between 99% and 100% of the target; a target of 30000 accepts 29700 to
    // 30000 bytes.
    EXPECT_GE(encoded.stream.size(), static_cast<std::size_t>(c.target) * 99 / 100);
    // The bar is 30 dB for the 60000 and 70000 byte budgets and 20 dB for the smaller ones.
    expectBothDecodersAgree(folder / "Lumvo.mpg", c.width, c.height, picture, c.target >= 60000 ? 30.0 : 20.0);
}

INSTANTIATE_TEST_SUITE_P(EncoderKeys, ProgramBudget,
                         ::testing::Values(BudgetCase{720, 576, 30000}, BudgetCase{720, 576, 70000},
                                           BudgetCase{720, 480, 25000}, BudgetCase{720, 480, 60000}));

TEST(EncoderKeys, MoreBytesGiveABetterPicture)
{
    const codec::RgbPicture picture = makeTestPicture(720, 480);
    // Starting from 0 means the first target only has to beat 0.5 dB.
    double previous = 0;
    for (int target : {24000, 40000, 70000}) {
        TemporaryFolder folder;
        const Encoded encoded = encode(
            folder, picture, withKeys(programParameterFile(720, 480, 8), {"TARGET_BYTES " + std::to_string(target)}));
        ASSERT_EQ(encoded.run.exitCode, 0) << encoded.run.standardError;
        const DecoderRun decoded = decodeWithFfmpeg(folder / "Lumvo.mpg");
        ASSERT_EQ(decoded.pictures.size(), 1u);
        const double quality = psnr(decoded.pictures[0].luma, referenceLuma(picture));
        // Each larger budget must gain more than half a decibel over the one before.
        EXPECT_GT(quality, previous + 0.5) << target;
        previous = quality;
    }
}

TEST(EncoderKeys, ATargetBelowTheCoarsestStreamNamesItsLengthAndWritesNothing)
{
    const codec::RgbPicture picture = makeTestPicture(720, 576);
    TemporaryFolder folder;
    // An earlier stream is placed there so the check below shows that a refused run removes it,
    // not merely that it writes no new one.
    writeBytes(folder / "Lumvo.mpg", "stream of an earlier run");
    const Encoded encoded =
        encode(folder, picture, withKeys(programParameterFile(720, 576, 8), {"TARGET_BYTES 2048", "MIN_IQSCALE 3"}));
    EXPECT_EQ(encoded.run.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "Lumvo.mpg"));
    const std::string& message = encoded.run.standardError;
    // The refusal must be exactly one line.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_EQ(message.rfind("Mpgcfg.ini:22: TARGET_BYTES 2048", 0), 0u) << message;

    // The length named is a target that can be met, exactly.
    const std::string::size_type at = message.find("smallest ");
    ASSERT_NE(at, std::string::npos) << message;
    // The offset 9 skips "smallest ", and stoll reads the digits that follow up to the space.
    const long long smallest = std::stoll(message.substr(at + 9));
    // Searching again confirms that the figure is followed by " bytes" and is not part of a longer
    // number.
    EXPECT_NE(message.find("smallest " + std::to_string(smallest) + " bytes"), std::string::npos) << message;
    EXPECT_GT(smallest, 2048);
    TemporaryFolder again;
    // The named length is run as a target in a fresh folder, and it must be met to the byte.
    const Encoded atSmallest = encode(
        again, picture,
        withKeys(programParameterFile(720, 576, 8), {"TARGET_BYTES " + std::to_string(smallest), "MIN_IQSCALE 3"}));
    EXPECT_EQ(atSmallest.run.exitCode, 0) << atSmallest.run.standardError;
    EXPECT_EQ(static_cast<long long>(atSmallest.stream.size()), smallest);
}

}  // namespace
}  // namespace lumvo::testing
