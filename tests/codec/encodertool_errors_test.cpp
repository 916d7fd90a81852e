// Lumvo.dll refuses bad input with one line on stderr naming the file, the
// line and the fault, exit code 1, and no output: not even the output of an
// earlier run, which it removes once the run has failed.
#include "testpictures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lumvo::testing {
namespace {

// One refused run: the files to write and what the single stderr line must start with and contain.
struct RefusalCase {
    const char* name;
    std::string parameterFile;  // written as Mpgcfg.ini
    std::string picture;        // written as Lumvo.PPM; "<none>" writes none
    std::string userData;       // written as userdata.txt when not empty
    std::string expectedPlace;  // "file:line" or "file" the message starts with
    std::string expectedFault;  // a part of the message

    // Lets the test framework print the case's name in place of dumping its fields, which hold raw
    // picture bytes.
    friend void PrintTo(const RefusalCase& refusal, std::ostream* out) { *out << refusal.name; }
};

// A 32x32 binary PPM whose header matches the size makeTestPicture is asked for.
std::string validPpm()
{
    const codec::RgbPicture picture = makeTestPicture(32, 32);
    return "P6\n32 32\n255\n" + std::string(picture.rgb.begin(), picture.rgb.end());
}

std::vector<RefusalCase> refusalCases()
{
    const std::string file = programParameterFile(32, 32, 5);
    const std::string ppm = validPpm();
    return {
        {"MissingPicture", file, "<none>", "", "Mpgcfg.ini:10: ", "cannot read the picture"},
        {"AsciiPpm", file, "P3\n1 1\n255\n0 0 0\n", "", "Mpgcfg.ini:10: ", "not a binary PPM"},
        {"SixteenBitPpm", file, "P6\n1 1\n65535\n\0\0\0\0\0\0", "", "Mpgcfg.ini:10: ", "maxval is 65535"},
        {"TruncatedPixels", file, ppm.substr(0, ppm.size() - 1), "", "Mpgcfg.ini:10: ", "truncated"},
        {"TruncatedHeader", file, "P6\n32 ", "", "Mpgcfg.ini:10: ", "header is malformed"},
        {"EmptyPpm", file, "", "", "Mpgcfg.ini:10: ", "not a binary PPM"},
        {"ScaleZero", replaceLine(file, 12, "IQSCALE            0"), ppm, "", "Mpgcfg.ini:12: ", "IQSCALE 0"},
        {"ScaleTooHigh", replaceLine(file, 12, "IQSCALE            32"), ppm, "", "Mpgcfg.ini:12: ", "1 to 31"},
        {"ScaleNotANumber", replaceLine(file, 12, "IQSCALE            5x"), ppm, "", "Mpgcfg.ini:12: ", "IQSCALE 5x"},
        {"ScaleMissing", replaceLine(file, 12, "<none>"), ppm, "", "Mpgcfg.ini: ", "no IQSCALE line"},
        {"UnknownKeyword", replaceLine(file, 14, "QSCALE             10"), ppm, "",
         "Mpgcfg.ini:14: ", "unknown keyword QSCALE"},
        {"PredictedFrames", replaceLine(file, 1, "PATTERN            IBBPBB"), ppm, "", "Mpgcfg.ini:1: ", "P or B"},
        {"OtherFileFormat", replaceLine(file, 5, "BASE_FILE_FORMAT   YUV"), ppm, "", "Mpgcfg.ini:5: ", "only PPM"},
        {"ConversionCommand", replaceLine(file, 7, "INPUT_CONVERT      giftopnm *"), ppm, "",
         "Mpgcfg.ini:7: ", "INPUT_CONVERT"},
        {"BadYuvSize", replaceLine(file, 6, "YUV_SIZE           720by576"), ppm, "", "Mpgcfg.ini:6: ", "YUV_SIZE"},
        {"BadGopSize", replaceLine(file, 3, "GOP_SIZE           0"), ppm, "", "Mpgcfg.ini:3: ", "GOP_SIZE 0"},
        {"BadSliceCount", replaceLine(file, 4, "SLICES_PER_FRAME   -2"), ppm, "", "Mpgcfg.ini:4: ", "SLICES_PER_FRAME"},
        {"BadFrameRate", replaceLine(file, 14, "FRAME_RATE         31"), ppm, "", "Mpgcfg.ini:14: ", "FRAME_RATE 31"},
        {"BadAspectRatio", replaceLine(file, 14, "ASPECT_RATIO       2"), ppm, "", "Mpgcfg.ini:14: ", "ASPECT_RATIO 2"},
        {"KeywordWithoutValue", replaceLine(file, 17, "INPUT_DIR"), ppm, "", "Mpgcfg.ini:17: ", "needs a value"},
        {"UnclosedInputList", replaceLine(replaceLine(file, 13, "<none>"), 11, "<none>"), ppm, "",
         "Mpgcfg.ini:9: ", "no END_INPUT"},
        {"EmptyInputList", replaceLine(file, 10, "<none>"), ppm, "", "Mpgcfg.ini: ", "no input files"},
        {"StartCodeInUserData", file, ppm, std::string("ab\0\0\1\xB3", 6), "Mpgcfg.ini: ", "start code"},
        {"TargetZero", file + "TARGET_BYTES 0\r\n", ppm, "", "Mpgcfg.ini:22: ", "TARGET_BYTES 0"},
        {"MinimumScaleTooHigh", file + "MIN_IQSCALE 32\r\n", ppm, "", "Mpgcfg.ini:22: ", "MIN_IQSCALE 32"},
        {"AspectCodeTooHigh", file + "ASPECT_RATIO_CODE 15\r\n", ppm, "", "Mpgcfg.ini:22: ", "ASPECT_RATIO_CODE 15"},
        {"FrameRateCodeZero", file + "FRAME_RATE_CODE 0\r\n", ppm, "", "Mpgcfg.ini:22: ", "FRAME_RATE_CODE 0"},
        {"BitRateTooHigh", file + "BIT_RATE 262144\r\n", ppm, "", "Mpgcfg.ini:22: ", "BIT_RATE 262144"},
        {"BufferTooLarge", file + "VBV_BUFFER_SIZE 1024\r\n", ppm, "", "Mpgcfg.ini:22: ", "VBV_BUFFER_SIZE 1024"},
        {"ConstrainedFlagTwo", file + "CONSTRAINED_PARAMETERS 2\r\n", ppm, "", "Mpgcfg.ini:22: ", "CONSTRAINED"},
        {"GroupHeaderWord", file + "GOP_HEADER on\r\n", ppm, "", "Mpgcfg.ini:22: ", "GOP_HEADER on"},
        {"MoreSlicesThanColumns", file + "TARGET_BYTES 5000\r\nSLICES_PER_ROW 3\r\n", ppm, "",
         "Mpgcfg.ini:23: ", "SLICES_PER_ROW 3 is more than the 2 macroblock columns"},
    };
}

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, OneLineNamingFileLineAndFaultAndNoOutput)
{
    const RefusalCase& refusal = GetParam();
    TemporaryFolder folder;
    writeBytes(folder / "Mpgcfg.ini", refusal.parameterFile);
    if (refusal.picture != "<none>")
        writeBytes(folder / "Lumvo.PPM", refusal.picture);
    if (!refusal.userData.empty())
        writeBytes(folder / "userdata.txt", refusal.userData);
    // A stream from an earlier run is planted so the test can see that a failed run removes it.
    writeBytes(folder / "Lumvo.mpg", "stream of an earlier run");

    const CommandResult run = runEncoder(folder.path(), "Mpgcfg.ini");
    EXPECT_EQ(run.exitCode, 1);
    // rfind(prefix, 0) == 0 means stderr starts with the expected place.
    EXPECT_EQ(run.standardError.rfind(refusal.expectedPlace, 0), 0u) << run.standardError;
    EXPECT_NE(run.standardError.find(refusal.expectedFault), std::string::npos) << run.standardError;
    // Exactly one newline means exactly one line of stderr.
    EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1) << run.standardError;
    EXPECT_FALSE(std::filesystem::exists(folder / "Lumvo.mpg")) << "a stale or half-written stream was left";
    // No temporary output file may be left behind either.
    EXPECT_FALSE(std::filesystem::exists(folder / "Lumvo.mpg.tmp"));
}

// Each instance is named after its case, so a failure names the bad input.
INSTANTIATE_TEST_SUITE_P(EncoderProgram, Refusals, ::testing::ValuesIn(refusalCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// With no parameter file there is no line to name, so the whole message, including the system's
// wording, is compared exactly.
TEST(EncoderProgram, RefusesAMissingParameterFile)
{
    TemporaryFolder folder;
    const CommandResult run = runEncoder(folder.path(), "Missing.ini");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.standardError,
              "Missing.ini: cannot read the parameter file: cannot open (No such file or directory)\n");
}

TEST(EncoderProgram, RefusesAFileWithoutOutputLine)
{
    TemporaryFolder folder;
    writeBytes(folder / "Mpgcfg.ini", replaceLine(programParameterFile(32, 32, 5), 2, "<none>"));
    writeBytes(folder / "Lumvo.PPM", validPpm());
    const CommandResult run = runEncoder(folder.path(), "Mpgcfg.ini");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.standardError, "Mpgcfg.ini: no OUTPUT line\n");
}

}  // namespace
}  // namespace lumvo::testing
