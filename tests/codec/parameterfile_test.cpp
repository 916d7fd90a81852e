// The parameter-file reader: the program's own file read as written (stray
// second END_INPUT included), the honoured keywords, and faults with lines.
#include "codec/parameterfile.h"

#include <gtest/gtest.h>

namespace lumvo::testing {
namespace {

TEST(ParameterFile, ReadsTheProgramsFileAsWritten)
{
    const std::string file = "PATTERN            I\r\nOUTPUT             Lumvo.mpg\r\nGOP_SIZE           1\r\n"
                             "SLICES_PER_FRAME   1\r\nBASE_FILE_FORMAT   PPM\r\nYUV_SIZE           352x288\r\n"
                             "INPUT_CONVERT      *\r\nINPUT_DIR          .\r\nINPUT\r\nLumvo.PPM\r\nEND_INPUT\r\n"
                             "IQSCALE            34\r\nEND_INPUT\r\nPQSCALE            10\r\n";
    // 34 is out of range: the reader must name the IQSCALE line, 12.
    const codec::ParameterFileResult outOfRange = codec::parseParameterFile(file);
    EXPECT_EQ(outOfRange.errorLine, 12);
    EXPECT_EQ(outOfRange.parameters.output, "Lumvo.mpg");

    std::string valid = file;
    valid.replace(valid.find("34"), 2, "7");
    const codec::ParameterFileResult result = codec::parseParameterFile(valid);
    ASSERT_EQ(result.error, "");
    const codec::EncoderParameters& p = result.parameters;
    EXPECT_EQ(p.output, "Lumvo.mpg");
    EXPECT_EQ(p.quantiserScale, 7);
    EXPECT_EQ(p.inputDirectory, ".");
    ASSERT_EQ(p.inputs.size(), 1u);
    EXPECT_EQ(p.inputs[0].name, "Lumvo.PPM");
    EXPECT_EQ(p.inputs[0].line, 10);
    EXPECT_TRUE(p.hasYuvSize);
    EXPECT_EQ(p.yuvWidth, 352);
    EXPECT_EQ(p.yuvHeight, 288);
    EXPECT_EQ(p.yuvSizeLine, 6);
    EXPECT_EQ(p.pictureRate, 5);
    EXPECT_EQ(p.pelAspectRatio, 1);
}

TEST(ParameterFile, HonoursRateAspectGroupAndSliceKeywords)
{
    const std::string base = "OUTPUT o.mpg\nIQSCALE 3\nINPUT\na.ppm\nEND_INPUT\n";
    const std::pair<std::string, int> rates[] = {{"23.976", 1}, {"24", 2}, {"25", 3},    {"29.97", 4},
                                                 {"30", 5},     {"50", 6}, {"59.94", 7}, {"60", 8}};
    for (const auto& [rate, code] : rates)
        EXPECT_EQ(codec::parseParameterFile(base + "FRAME_RATE " + rate + "\n").parameters.pictureRate, code) << rate;
    const std::pair<std::string, int> aspects[] = {{"1.0", 1}, {"0.6735", 2}, {"1.2015", 14}, {"1", 1}};
    for (const auto& [aspect, code] : aspects)
        EXPECT_EQ(codec::parseParameterFile(base + "ASPECT_RATIO " + aspect + "\n").parameters.pelAspectRatio, code)
            << aspect;
    const codec::ParameterFileResult counts = codec::parseParameterFile(base + "GOP_SIZE 12\nSLICES_PER_FRAME 9\n");
    EXPECT_EQ(counts.parameters.gopSize, 12);
    EXPECT_EQ(counts.parameters.slicesPerFrame, 9);
}

TEST(ParameterFile, NamesTheLineOfEachFault)
{
    const std::pair<std::string, int> cases[] = {
        {"OUTPUT o.mpg\nIQSCALE 3\nINPUT\na.ppm\nEND_INPUT\nBOGUS 1\n", 6},
        {"# comment\n\nOUTPUT o.mpg\nPATTERN IPB\nIQSCALE 3\nINPUT\na.ppm\nEND_INPUT\n", 4},
        {"OUTPUT o.mpg\nIQSCALE 3\nINPUT x\na.ppm\nEND_INPUT\n", 3},
        {"OUTPUT o.mpg\nIQSCALE\nINPUT\na.ppm\nEND_INPUT\n", 2},
        {"OUTPUT o.mpg\nIQSCALE 3\nINPUT\na.ppm\n", 3},
    };
    for (const auto& [text, line] : cases) {
        const codec::ParameterFileResult result = codec::parseParameterFile(text);
        EXPECT_NE(result.error, "") << text;
        EXPECT_EQ(result.errorLine, line) << text << " gave: " << result.error;
        EXPECT_EQ(result.parameters.output, "o.mpg") << "OUTPUT is kept even when the file has a fault";
    }
}

TEST(ParameterFile, KeepsOutputFromLinesAfterAFault)
{
    const codec::ParameterFileResult result = codec::parseParameterFile("IQSCALE 99\nOUTPUT late.mpg\n");
    EXPECT_EQ(result.errorLine, 1);
    EXPECT_EQ(result.parameters.output, "late.mpg");
}

}  // namespace
}  // namespace lumvo::testing
