// Lumvo.dll end to end: it reads the parameter file the program writes,
// and every stream it makes is judged by two unrelated decoders.
#include "decoders.h"
#include "testpictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace lumvo::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Judged {
    Bytes stream;
    DecoderRun ffmpeg;
    DecoderRun mpeg2dec;
};

// Encodes `picture` with the program's own parameter file and decodes it.
Judged encodeAndDecode(const TemporaryFolder& folder, const codec::RgbPicture& picture, int scale,
                       const std::string& parameterFile = {})
{
    // An empty parameterFile means the program's own file, at the picture's size and the given
    // scale.
    writePpm(folder / "Lumvo.PPM", picture);
    writeBytes(folder / "Mpgcfg.ini",
               parameterFile.empty() ? programParameterFile(picture.width, picture.height, scale) : parameterFile);
    const CommandResult run = runEncoder(folder.path(), "Mpgcfg.ini");
    // These are EXPECTs, not ASSERTs, so a failed run is still reported and the decoders are still
    // run on whatever file is there.
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.standardError, "");
    Judged judged;
    judged.stream = readBytes(folder / "Lumvo.mpg");
    judged.ffmpeg = decodeWithFfmpeg(folder / "Lumvo.mpg");
    judged.mpeg2dec = decodeWithMpeg2dec(folder / "Lumvo.mpg");
    return judged;
}

// Both decoders must run cleanly, each give pictureCount pictures of the asked size with one luma
// byte per pixel, and agree to 50 dB picture by picture. An ASSERT on the count returns from this
// helper, so the agreement loop below only runs when both lists have pictureCount entries.
void expectCleanDecodes(const Judged& judged, int width, int height, std::size_t pictureCount)
{
    for (const DecoderRun* run : {&judged.ffmpeg, &judged.mpeg2dec}) {
        // Labels each failure with the decoder that produced it.
        const char* decoder = run == &judged.ffmpeg ? "ffmpeg" : "mpeg2dec";
        EXPECT_TRUE(run->ran) << decoder;
        EXPECT_EQ(run->unexpectedMessages, "") << decoder;
        ASSERT_EQ(run->pictures.size(), pictureCount) << decoder;
        for (const DecodedPicture& picture : run->pictures) {
            EXPECT_EQ(picture.width, width) << decoder;
            EXPECT_EQ(picture.height, height) << decoder;
            EXPECT_EQ(picture.luma.size(), static_cast<std::size_t>(width) * height) << decoder;
        }
    }
    for (std::size_t index = 0; index < pictureCount; ++index)
        EXPECT_GE(psnr(judged.ffmpeg.pictures[index].luma, judged.mpeg2dec.pictures[index].luma), 50.0)
            << "the two decoders disagree on picture " << index;
}

TEST(EncoderProgram, ReadsTheProgramsParameterFileAndCodesTheTestPictureAt40dB)
{
    // The file as the program writes it: 461 bytes plus the digits.
    ASSERT_EQ(programParameterFile(720, 480, 5).size(), 468u);

    TemporaryFolder folder;
    // The picture is 720x576 and is encoded at IQSCALE 2; the size check above used 720x480 only
    // to count the file's bytes.
    const codec::RgbPicture picture = makeTestPicture(720, 576);
    const Judged judged = encodeAndDecode(folder, picture, 2);

    ASSERT_GE(judged.stream.size(), 8u);
    // The stream must open with a sequence header and close with the sequence end code.
    EXPECT_TRUE(std::equal(judged.stream.begin(), judged.stream.begin() + 4, Bytes{0, 0, 1, 0xB3}.begin()));
    EXPECT_TRUE(std::equal(judged.stream.end() - 4, judged.stream.end(), Bytes{0, 0, 1, 0xB7}.begin()));
    EXPECT_EQ(countStartCodes(judged.stream, 0xB3, 0xB3), 1);
    EXPECT_EQ(countStartCodes(judged.stream, 0xB7, 0xB7), 1);
    // 0xB2 is the user data start code.
    EXPECT_EQ(countStartCodes(judged.stream, 0xB2, 0xB2), 0) << "no user data file, so no user data";
    EXPECT_EQ(countStartCodes(judged.stream, 0x01, 0xAF), 1) << "SLICES_PER_FRAME 1";

    expectCleanDecodes(judged, 720, 576, 1);
    EXPECT_GE(psnr(judged.ffmpeg.pictures[0].luma, referenceLuma(picture)), 40.0);
    // No temporary file may be left beside the stream.
    EXPECT_FALSE(std::filesystem::exists(folder / "Lumvo.mpg.tmp"));
}

class PictureSizes : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(PictureSizes, DecodeToTheirOwnSize)
{
    const auto [width, height] = GetParam();
    TemporaryFolder folder;
    const codec::RgbPicture picture = makeTestPicture(width, height);
    const Judged judged = encodeAndDecode(folder, picture, 2);
    expectCleanDecodes(judged, width, height, 1);
    // Edge macroblocks repeat the last row and column; a fault there shows.
    if (!judged.ffmpeg.pictures.empty()) {
        EXPECT_GE(psnr(judged.ffmpeg.pictures[0].luma, referenceLuma(picture)), 35.0);
    }
}

// The sizes cover: smaller than one macroblock (1x1), not a multiple of 16 (15x17), exactly one
// macroblock (16x16), the two broadcast sizes, the largest 12-bit width (4095), and a tall picture
// (2800 lines).
INSTANTIATE_TEST_SUITE_P(EncoderProgram, PictureSizes,
                         ::testing::Values(std::pair{1, 1}, std::pair{15, 17}, std::pair{16, 16}, std::pair{720, 480},
                                           std::pair{720, 576}, std::pair{4095, 16}, std::pair{33, 2800}));

TEST(EncoderProgram, PicturesTallerThanTheLastSliceRowStillDecode)
{
    // Slice start codes name rows 1..175 only, so in a 4000-line picture the
    // last slice must run on over the rows below. libmpeg2 reads MPEG-1
    // pictures over 2800 lines as if they had MPEG-2's slice position
    // extension, so ffmpeg alone judges this one.
    TemporaryFolder folder;
    const codec::RgbPicture picture = makeTestPicture(33, 4000);
    std::string parameterFile = programParameterFile(33, 4000, 2);
    // 300 slices are asked for, but 4000 lines make 250 macroblock rows, and the start codes can
    // name only 175 of them.
    parameterFile = replaceLine(parameterFile, 4, "SLICES_PER_FRAME   300");
    const Judged judged = encodeAndDecode(folder, picture, 2, parameterFile);
    EXPECT_EQ(countStartCodes(judged.stream, 0x01, 0xAF), 175);
    EXPECT_EQ(judged.ffmpeg.unexpectedMessages, "");
    ASSERT_EQ(judged.ffmpeg.pictures.size(), 1u);
    EXPECT_EQ(judged.ffmpeg.pictures[0].height, 4000);
    EXPECT_GE(psnr(judged.ffmpeg.pictures[0].luma, referenceLuma(picture)), 35.0);
}

TEST(EncoderProgram, StaysWithinHalfADecibelOfPpmtompegAndShrinksAsTheScaleRises)
{
    const codec::RgbPicture picture = makeTestPicture(320, 240);
    const std::vector<std::uint8_t> sourceLuma = referenceLuma(picture);
    // SIZE_MAX and the 99 dB start below let the first scale pass the "no larger, no better"
    // checks.
    std::size_t previousSize = SIZE_MAX;
    std::size_t firstSize = 0;
    double previousPsnr = 99.0;
    // Scale 1 is first, so firstSize is the stream at the finest scale.
    for (int scale : {1, 2, 3, 4, 6, 8, 10, 13, 16, 20, 25, 31}) {
        TemporaryFolder ours;
        const Judged judged = encodeAndDecode(ours, picture, scale);
        expectCleanDecodes(judged, picture.width, picture.height, 1);
        ASSERT_EQ(judged.ffmpeg.pictures.size(), 1u);
        const double ourPsnr = psnr(judged.ffmpeg.pictures[0].luma, sourceLuma);

        // ppmtompeg reads the very same file.
        TemporaryFolder reference;
        writePpm(reference / "Lumvo.PPM", picture);
        writeBytes(reference / "Mpgcfg.ini", programParameterFile(picture.width, picture.height, scale));
        // ppmtompeg is run in its own folder on an identical picture and parameter file.
        const CommandResult run = runInFolder(reference.path(), "ppmtompeg Mpgcfg.ini");
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        const DecoderRun referenceDecode = decodeWithFfmpeg(reference / "Lumvo.mpg");
        ASSERT_EQ(referenceDecode.pictures.size(), 1u);
        const double referencePsnr = psnr(referenceDecode.pictures[0].luma, sourceLuma);

        // Our stream may fall at most half a decibel below ppmtompeg's at each scale.
        EXPECT_GE(ourPsnr, referencePsnr - 0.5) << "IQSCALE " << scale;
        EXPECT_LE(judged.stream.size(), previousSize) << "IQSCALE " << scale;
        // Quality falls with the scale too; at scale 1 hard edges need levels
        // beyond 255, which must not be clipped into visible errors.
        EXPECT_LE(ourPsnr, previousPsnr + 0.05) << "IQSCALE " << scale;
        previousPsnr = ourPsnr;
        previousSize = judged.stream.size();
        if (firstSize == 0)
            firstSize = judged.stream.size();
        std::printf("IQSCALE %2d: ours %7zu bytes %.2f dB, ppmtompeg %7zu bytes %.2f dB\n", scale, judged.stream.size(),
                    ourPsnr, readBytes(reference / "Lumvo.mpg").size(), referencePsnr);
    }
    // At scale 31 the stream must be under a third of the size it has at scale 1.
    EXPECT_LT(previousSize * 3, firstSize) << "IQSCALE 31 should give a far smaller stream than 1";
}

TEST(EncoderProgram, CodesSeveralPicturesInGroupsWithManySlices)
{
    TemporaryFolder folder;
    std::vector<codec::RgbPicture> pictures;
    for (int index = 0; index < 3; ++index) {
        codec::RgbPicture picture = makeTestPicture(176, 144);
        // Make the pictures differ: shift the rows by a few pixels each.
        std::rotate(picture.rgb.begin(), picture.rgb.begin() + index * 176 * 3 * 5, picture.rgb.end());
        writePpm(folder / ("frame" + std::to_string(index) + ".ppm"), picture);
        pictures.push_back(std::move(picture));
    }
    // The frames are moved into a subfolder so that INPUT_DIR has to be honoured to find them.
    std::filesystem::create_directories(folder / "pictures");
    for (int index = 0; index < 3; ++index)
        std::filesystem::rename(folder / ("frame" + std::to_string(index) + ".ppm"),
                                folder / "pictures" / ("frame" + std::to_string(index) + ".ppm"));
    // The file mixes LF endings, a comment and a blank line. It lists the three frames between
    // INPUT and END_INPUT, with IQSCALE after the list.
    const std::string parameterFile = "# three pictures\n"
                                      "PATTERN IIIIII\n"
                                      "OUTPUT three.mpg\n"
                                      "GOP_SIZE 2\n"
                                      "SLICES_PER_FRAME 7\n"
                                      "FRAME_RATE 25\n"
                                      "ASPECT_RATIO 0.9157\n"
                                      "BASE_FILE_FORMAT PPM\n"
                                      "INPUT_DIR pictures\n"
                                      "\n"
                                      "INPUT\n"
                                      "frame0.ppm\n"
                                      "frame1.ppm\n"
                                      "frame2.ppm\n"
                                      "END_INPUT\n"
                                      "IQSCALE 4\n";
    writeBytes(folder / "three.param", parameterFile);
    const CommandResult run = runEncoder(folder.path(), "three.param");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;

    Judged judged;
    judged.stream = readBytes(folder / "three.mpg");
    judged.ffmpeg = decodeWithFfmpeg(folder / "three.mpg");
    judged.mpeg2dec = decodeWithMpeg2dec(folder / "three.mpg");
    expectCleanDecodes(judged, 176, 144, 3);
    for (std::size_t index = 0; index < 3 && index < judged.ffmpeg.pictures.size(); ++index)
        EXPECT_GE(psnr(judged.ffmpeg.pictures[index].luma, referenceLuma(pictures[index])), 36.0) << index;

    // GOP_SIZE 2 over three pictures opens two groups.
    EXPECT_EQ(countStartCodes(judged.stream, 0xB8, 0xB8), 2) << "GOP_SIZE 2 over three pictures";
    // 0x00 is the picture start code, once per picture.
    EXPECT_EQ(countStartCodes(judged.stream, 0x00, 0x00), 3);
    // Seven slices per picture over three pictures give 21.
    EXPECT_EQ(countStartCodes(judged.stream, 0x01, 0xAF), 3 * 7);
    ASSERT_GE(judged.stream.size(), 8u);
    // Byte 7 follows the 4 start-code bytes and the 24 bits of width and height. Its high nibble
    // is the aspect code and its low nibble the picture rate code.
    EXPECT_EQ(judged.stream[7] >> 4, 8) << "pel_aspect_ratio code of 0.9157";
    EXPECT_EQ(judged.stream[7] & 0xF, 3) << "picture_rate code of 25";
}

TEST(EncoderProgram, PutsTheUserDataFileAfterTheSequenceHeader)
{
    TemporaryFolder folder;
    writeBytes(folder / "userdata.txt", "Lumvo boot logo");
    const codec::RgbPicture picture = makeTestPicture(64, 48);
    const Judged judged = encodeAndDecode(folder, picture, 3);
    expectCleanDecodes(judged, 64, 48, 1);
    // The expected bytes are the user data start code, the file's text as written with no
    // terminator, and then the group start code.
    const Bytes expected = {0,   0,   1,   0xB2, 'L', 'u', 'm', 'v', 'o', ' ', 'b', 'o',
                            'o', 't', ' ', 'l',  'o', 'g', 'o', 0,   0,   1,   0xB8};
    // Offset 12 is just past the sequence header's start code and its 8 bytes of fields.
    ASSERT_GE(judged.stream.size(), 12 + expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), judged.stream.begin() + 12));
}

TEST(EncoderProgram, WarnsWhenYuvSizeDiffersAndUsesThePicturesSize)
{
    TemporaryFolder folder;
    writePpm(folder / "Lumvo.PPM", makeTestPicture(48, 32));
    // The parameter file names 720x576, while the picture is 48x32.
    writeBytes(folder / "Mpgcfg.ini", programParameterFile(720, 576, 5));
    const CommandResult run = runEncoder(folder.path(), "Mpgcfg.ini");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.standardError.find("Mpgcfg.ini:6: warning: YUV_SIZE 720x576"), std::string::npos)
        << run.standardError;
    EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1);
    const DecoderRun decoded = decodeWithFfmpeg(folder / "Lumvo.mpg");
    ASSERT_EQ(decoded.pictures.size(), 1u);
    // The decoded size is the picture's own, not the one in the file.
    EXPECT_EQ(decoded.pictures[0].width, 48);
    EXPECT_EQ(decoded.pictures[0].height, 32);
}

TEST(EncoderProgram, HelpPrintsUsage)
{
    TemporaryFolder folder;
    const CommandResult help = runEncoder(folder.path(), "--help");
    EXPECT_EQ(help.exitCode, 0);
    // rfind with position 0 tests for a prefix: --help prints usage on standard output and exits
    // 0.
    EXPECT_EQ(help.standardOutput.rfind("usage: Lumvo.dll PARAMFILE", 0), 0u) << help.standardOutput;
    // An empty argument fails with exit 1 and puts the usage on standard error instead.
    const CommandResult noArguments = runEncoder(folder.path(), "");
    EXPECT_EQ(noArguments.exitCode, 1);
    EXPECT_NE(noArguments.standardError.find("usage:"), std::string::npos);
}

}  // namespace
}  // namespace lumvo::testing
