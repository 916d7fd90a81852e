// Lumvo.dll with SOFTEN_TO_FIT 1: a budget under the floor is refused in one
// line naming the floor as the smallest length and the coarsest plain
// stream beside it; a softened stream is said so in one line on standard
// output, with figures a decoder bears out; a budget the plain search meets
// gives the stream and the silence it gives without the key.
#include "decoders.h"
#include "testpictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace lumvo::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The stock logo's header as the program copies it.
const std::vector<std::string> kStockHeaderKeys{"ASPECT_RATIO_CODE 12", "FRAME_RATE_CODE 4",        "BIT_RATE 4000",
                                                "VBV_BUFFER_SIZE 112",  "CONSTRAINED_PARAMETERS 0", "SLICES_PER_ROW 1",
                                                "GOP_HEADER 0"};

// stream stays empty when the run leaves no Lumvo.mpg.
struct Encoded {
    CommandResult run;
    Bytes stream;
};

// Encodes the picture with the program's 21 lines and `keys` after them.
Encoded encode(const TemporaryFolder& folder, const codec::RgbPicture& picture, const std::vector<std::string>& keys)
{
    std::string parameters = programParameterFile(picture.width, picture.height, 8);
    for (const std::string& key : keys)
        parameters += key + "\r\n";
    writePpm(folder / "Lumvo.PPM", picture);
    writeBytes(folder / "Mpgcfg.ini", parameters);
    Encoded encoded;
    encoded.run = runEncoder(folder.path(), "Mpgcfg.ini");
    if (std::filesystem::exists(folder / "Lumvo.mpg"))
        encoded.stream = readBytes(folder / "Lumvo.mpg");
    return encoded;
}

// TARGET_BYTES comes first, then SOFTEN_TO_FIT, then the stock header keys, which ask for one
// slice per row and no group header.
std::vector<std::string> softenedBudget(long long target)
{
    std::vector<std::string> keys{"TARGET_BYTES " + std::to_string(target), "SOFTEN_TO_FIT 1"};
    keys.insert(keys.end(), kStockHeaderKeys.begin(), kStockHeaderKeys.end());
    return keys;
}

// Returns -1 when the words are absent. Otherwise stoll parses the number right after them; it
// throws std::invalid_argument if no digits follow. For example, "floor 1234 bytes" with "floor "
// gives 1234.
long long figureAfter(const std::string& text, const std::string& words)
{
    const std::string::size_type at = text.find(words);
    return at == std::string::npos ? -1 : std::stoll(text.substr(at + words.size()));
}

TEST(EncoderSoftening, UnderTheFloorNamesItAndTheUnsoftenedLengthAndTheFloorIsMet)
{
    const codec::RgbPicture picture = makeTestPicture(352, 288);
    TemporaryFolder folder;
    writeBytes(folder / "Lumvo.mpg", "stream of an earlier run");
    const Encoded refused = encode(folder, picture, softenedBudget(500));
    EXPECT_EQ(refused.run.exitCode, 1);
    // The refused run must have removed the earlier stream.
    EXPECT_FALSE(std::filesystem::exists(folder / "Lumvo.mpg"));
    EXPECT_EQ(refused.run.standardOutput, "");
    const std::string& message = refused.run.standardError;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    // The whole message must match: the floor figure first, then the unsoftened length at scale
    // 31.
    const std::regex line(R"(Mpgcfg\.ini:22: TARGET_BYTES 500 cannot be met: smallest (\d+) bytes with every AC )"
                          R"(coefficient dropped, (\d+) bytes unsoftened at quantiser scale 31\n)");
    std::smatch figures;
    ASSERT_TRUE(std::regex_match(message, figures, line)) << message;
    const long long floor = std::stoll(figures[1]);
    const long long unsoftened = std::stoll(figures[2]);
    EXPECT_GT(floor, 500);
    EXPECT_GT(unsoftened, floor);

    // One byte under is refused with the same figures; the floor itself is
    // met to the byte, as strongly softened as streams go.
    TemporaryFolder under;
    // One byte under the floor is still refused and reports the same floor.
    const Encoded oneUnder = encode(under, picture, softenedBudget(floor - 1));
    EXPECT_EQ(oneUnder.run.exitCode, 1);
    EXPECT_EQ(figureAfter(oneUnder.run.standardError, "smallest "), floor) << oneUnder.run.standardError;
    TemporaryFolder at;
    const Encoded atFloor = encode(at, picture, softenedBudget(floor));
    ASSERT_EQ(atFloor.run.exitCode, 0) << atFloor.run.standardError;
    EXPECT_EQ(static_cast<long long>(atFloor.stream.size()), floor);
    // At the floor the strength must be reported as 1.00, the strongest softening.
    EXPECT_EQ(atFloor.run.standardOutput.rfind("softened: strength 1.00, ", 0), 0u) << atFloor.run.standardOutput;
    EXPECT_EQ(figureAfter(atFloor.run.standardOutput, "floor "), floor);
    EXPECT_EQ(figureAfter(atFloor.run.standardOutput, "unsoftened "), unsoftened);
}

TEST(EncoderSoftening, SaysInOneLineWhatTheStreamGaveUp)
{
    const codec::RgbPicture picture = makeTestPicture(720, 480);
    TemporaryFolder probe;
    // A one-byte target is below any floor, so this run is only a probe for the two figures in its
    // refusal.
    const Encoded refused = encode(probe, picture, softenedBudget(1));
    const long long floor = figureAfter(refused.run.standardError, "smallest ");
    // The unsoftened figure is the one that follows "dropped, " in the refusal.
    const long long unsoftened = figureAfter(refused.run.standardError, "dropped, ");
    ASSERT_GT(unsoftened, floor) << refused.run.standardError;
    // The target is the midpoint of the two figures; for example, a floor of 4000 and 10000
    // unsoftened give 7000.
    const long long room = (floor + unsoftened) / 2;

    TemporaryFolder folder;
    const Encoded encoded = encode(folder, picture, softenedBudget(room));
    ASSERT_EQ(encoded.run.exitCode, 0) << encoded.run.standardError;
    EXPECT_EQ(encoded.run.standardError, "");
    EXPECT_LE(static_cast<long long>(encoded.stream.size()), room);
    EXPECT_GE(static_cast<long long>(encoded.stream.size()), room * 99 / 100);
    // Strength and PSNR are printed with two decimals and SSIM with three; each figure is captured
    // for the checks below.
    const std::regex line(R"(softened: strength (0\.\d\d), luma PSNR (\d+\.\d\d) dB, SSIM (0\.\d\d\d), )"
                          R"(unsoftened (\d+) bytes, floor (\d+) bytes\n)");
    std::smatch figures;
    ASSERT_TRUE(std::regex_match(encoded.run.standardOutput, figures, line)) << encoded.run.standardOutput;
    // With the room set midway, the reported strength must be within 0.02 of one half.
    EXPECT_NEAR(std::stod(figures[1]), 0.5, 0.02) << "half way from the plain stream to the floor";
    EXPECT_EQ(std::stoll(figures[4]), unsoftened);
    EXPECT_EQ(std::stoll(figures[5]), floor);

    const DecoderRun ffmpeg = decodeWithFfmpeg(folder / "Lumvo.mpg");
    const DecoderRun mpeg2dec = decodeWithMpeg2dec(folder / "Lumvo.mpg");
    for (const DecoderRun* run : {&ffmpeg, &mpeg2dec}) {
        // An ASSERT in this loop ends the test, so the picture reads below only happen when both
        // decoders produced a picture.
        ASSERT_TRUE(run->ran) << run->unexpectedMessages;
        EXPECT_EQ(run->unexpectedMessages, "");
        ASSERT_EQ(run->pictures.size(), 1u);
        EXPECT_EQ(run->pictures[0].width, 720);
        EXPECT_EQ(run->pictures[0].height, 480);
    }
    const std::vector<std::uint8_t> reference = referenceLuma(picture);
    // The printed PSNR must match one measured from ffmpeg's decode within 0.06 dB, and the SSIM
    // within 0.006.
    EXPECT_NEAR(std::stod(figures[2]), psnr(ffmpeg.pictures[0].luma, reference), 0.06);
    EXPECT_NEAR(std::stod(figures[3]), ffmpegLumaSsim(folder / "Lumvo.mpg", reference, 720, 480), 0.006);
}

struct QuietCase {
    const char* name;
    // These keys are run once as they stand and once with SOFTEN_TO_FIT 1 appended.
    std::vector<std::string> keys;  // the run without SOFTEN_TO_FIT; the other adds it
};

class QuietSoftening : public ::testing::TestWithParam<QuietCase> {};

TEST_P(QuietSoftening, ChangesNothingWhereTheStreamFitsUnsoftened)
{
    const QuietCase& c = GetParam();
    const codec::RgbPicture picture = makeTestPicture(352, 288);
    TemporaryFolder without;
    const Encoded plain = encode(without, picture, c.keys);
    std::vector<std::string> keys = c.keys;
    keys.push_back("SOFTEN_TO_FIT 1");
    TemporaryFolder with;
    const Encoded asked = encode(with, picture, keys);
    ASSERT_EQ(plain.run.exitCode, 0) << plain.run.standardError;
    ASSERT_EQ(asked.run.exitCode, 0) << asked.run.standardError;
    // Where the plain search already fits, the key must change no byte and add no output.
    EXPECT_EQ(asked.stream, plain.stream);
    EXPECT_EQ(asked.run.standardOutput, "");
    EXPECT_EQ(asked.run.standardError, "");
}

// NoBudget has no keys, so its second run's only key is SOFTEN_TO_FIT. Target 3900 sits just above
// the coarsest plain stream, according to the case's name.
INSTANTIATE_TEST_SUITE_P(EncoderSoftening, QuietSoftening,
                         ::testing::Values(QuietCase{"RoomyBudget", {"TARGET_BYTES 30000", "MIN_IQSCALE 2"}},
                                           QuietCase{"JustOverTheCoarsestPlainStream",
                                                     {"TARGET_BYTES 3900", "SLICES_PER_ROW 1"}},
                                           QuietCase{"NoBudget", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumvo::testing
