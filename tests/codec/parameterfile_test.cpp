// The parameter-file reader: the program's own file read as written (stray
// second END_INPUT included), the honoured keywords, and faults with lines.
#include "codec/parameterfile.h"

#include <gtest/gtest.h>

#include <tuple>

namespace lumvo::testing {
namespace {

// The file is as the program writes it: CR LF line ends and a second END_INPUT after IQSCALE,
// which the reader must accept.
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
    // The first "34" in the text is the IQSCALE value, since "352x288" holds no such pair.
    valid.replace(valid.find("34"), 2, "7");
    const codec::ParameterFileResult result = codec::parseParameterFile(valid);
    ASSERT_EQ(result.error.fault, codec::CodecFault::None);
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
    // With no FRAME_RATE or ASPECT_RATIO line, the test expects picture rate code 5 and aspect
    // code 1.
    EXPECT_EQ(p.pictureRate, 5);
    EXPECT_EQ(p.pelAspectRatio, 1);
}

TEST(ParameterFile, HonoursRateAspectGroupAndSliceKeywords)
{
    const std::string base = "OUTPUT o.mpg\nIQSCALE 3\nINPUT\na.ppm\nEND_INPUT\n";
    // The rates map in order onto the MPEG-1 picture_rate codes 1 to 8, fractional rates included.
    const std::pair<std::string, int> rates[] = {{"23.976", 1}, {"24", 2}, {"25", 3},    {"29.97", 4},
                                                 {"30", 5},     {"50", 6}, {"59.94", 7}, {"60", 8}};
    for (const auto& [rate, code] : rates)
        EXPECT_EQ(codec::parseParameterFile(base + "FRAME_RATE " + rate + "\n").parameters.pictureRate, code) << rate;
    // "1.0" and "1" must both give code 1; the other two are the ends of the pel aspect ratio
    // table.
    const std::pair<std::string, int> aspects[] = {{"1.0", 1}, {"0.6735", 2}, {"1.2015", 14}, {"1", 1}};
    for (const auto& [aspect, code] : aspects)
        EXPECT_EQ(codec::parseParameterFile(base + "ASPECT_RATIO " + aspect + "\n").parameters.pelAspectRatio, code)
            << aspect;
    const codec::ParameterFileResult counts = codec::parseParameterFile(base + "GOP_SIZE 12\nSLICES_PER_FRAME 9\n");
    EXPECT_EQ(counts.parameters.gopSize, 12);
    EXPECT_EQ(counts.parameters.slicesPerFrame, 9);
}

TEST(ParameterFile, ReadsTheKeysOfOurOwn)
{
    const std::string base = "OUTPUT o.mpg\nIQSCALE 3\nINPUT\na.ppm\nEND_INPUT\n";
    using Field = int (*)(const codec::EncoderParameters&);
    // Each case pairs a line, a getter for the field it sets, and the expected value; most ranges
    // are tried at both ends, and "gop_header" checks that keywords match in any case.
    const std::tuple<std::string, Field, int> cases[] = {
        {"TARGET_BYTES 1", [](const codec::EncoderParameters& p) { return int(p.targetBytes); }, 1},
        {"TARGET_BYTES 65536", [](const codec::EncoderParameters& p) { return int(p.targetBytes); }, 65536},
        {"TARGET_BYTES 2147483647", [](const codec::EncoderParameters& p) { return int(p.targetBytes); }, 2147483647},
        {"MIN_IQSCALE 1", [](const codec::EncoderParameters& p) { return p.minimumQuantiserScale; }, 1},
        {"MIN_IQSCALE 31", [](const codec::EncoderParameters& p) { return p.minimumQuantiserScale; }, 31},
        {"ASPECT_RATIO_CODE 14", [](const codec::EncoderParameters& p) { return p.pelAspectRatio; }, 14},
        {"FRAME_RATE_CODE 1", [](const codec::EncoderParameters& p) { return p.pictureRate; }, 1},
        {"BIT_RATE 262143", [](const codec::EncoderParameters& p) { return p.bitRate; }, 262143},
        {"VBV_BUFFER_SIZE 0", [](const codec::EncoderParameters& p) { return p.vbvBufferSize; }, 0},
        {"VBV_BUFFER_SIZE 1023", [](const codec::EncoderParameters& p) { return p.vbvBufferSize; }, 1023},
        {"CONSTRAINED_PARAMETERS 0", [](const codec::EncoderParameters& p) { return p.constrainedParameters; }, 0},
        {"CONSTRAINED_PARAMETERS 1", [](const codec::EncoderParameters& p) { return p.constrainedParameters; }, 1},
        {"SLICES_PER_ROW 45", [](const codec::EncoderParameters& p) { return p.slicesPerRow; }, 45},
        {"GOP_HEADER 0", [](const codec::EncoderParameters& p) { return p.groupHeaders; }, 0},
        {"gop_header 1", [](const codec::EncoderParameters& p) { return p.groupHeaders; }, 1},
        {"SOFTEN_TO_FIT 1", [](const codec::EncoderParameters& p) { return int(p.softenToFit); }, 1},
        {"SOFTEN_TO_FIT 0", [](const codec::EncoderParameters& p) { return int(p.softenToFit); }, 0},
    };
    for (const auto& [line, field, value] : cases) {
        // Before the input list, after it, and with CR LF: anywhere a keyword may stand.
        for (const std::string& text : {base + line + "\r\n", line + "\n" + base}) {
            // The same line must parse cleanly and set its field whether it follows the input list
            // with CR LF or precedes OUTPUT with LF.
            const codec::ParameterFileResult result = codec::parseParameterFile(text);
            EXPECT_EQ(result.error.fault, codec::CodecFault::None) << line;
            EXPECT_EQ(field(result.parameters), value) << line;
        }
    }
    // Absent keys leave the earlier behaviour.
    const codec::EncoderParameters plain = codec::parseParameterFile(base).parameters;
    EXPECT_EQ(plain.targetBytes, 0);
    EXPECT_EQ(plain.minimumQuantiserScale, 1);
    // -1 is the value expected when a key is absent; it lies outside every accepted range,
    // VBV_BUFFER_SIZE 0 included.
    EXPECT_EQ(plain.bitRate, -1);
    EXPECT_EQ(plain.vbvBufferSize, -1);
    EXPECT_EQ(plain.constrainedParameters, -1);
    EXPECT_EQ(plain.slicesPerRow, 0);
    EXPECT_EQ(plain.groupHeaders, -1);
    EXPECT_FALSE(plain.softenToFit);
    const codec::ParameterFileResult located = codec::parseParameterFile(base + "SLICES_PER_ROW 2\nTARGET_BYTES 9\n");
    // A keyword's own line is recorded: the sixth and seventh lines here.
    EXPECT_EQ(located.parameters.slicesPerRowLine, 6);
    EXPECT_EQ(located.parameters.targetBytesLine, 7);
}

TEST(ParameterFile, RefusesKeysOfOurOwnOutOfRange)
{
    const std::string base = "OUTPUT o.mpg\nIQSCALE 3\nINPUT\na.ppm\nEND_INPUT\n";
    // Each fault line is paired with a fragment its message must hold: either the allowed range,
    // or the offending line quoted back for values that are past the limit, negative, not whole
    // numbers or missing.
    const std::pair<std::string, std::string> cases[] = {
        {"TARGET_BYTES 0", "from 1 to 2147483647"},
        {"TARGET_BYTES 2147483648", "TARGET_BYTES 2147483648"},
        {"TARGET_BYTES -5", "TARGET_BYTES -5"},
        {"TARGET_BYTES 12k", "TARGET_BYTES 12k"},
        {"TARGET_BYTES 1.5", "TARGET_BYTES 1.5"},
        {"MIN_IQSCALE 0", "from 1 to 31"},
        {"MIN_IQSCALE 32", "MIN_IQSCALE 32"},
        {"ASPECT_RATIO_CODE 0", "from 1 to 14"},
        {"ASPECT_RATIO_CODE 15", "ASPECT_RATIO_CODE 15"},
        {"FRAME_RATE_CODE 9", "from 1 to 8"},
        {"BIT_RATE 0", "from 1 to 262143"},
        {"BIT_RATE 262144", "BIT_RATE 262144"},
        {"VBV_BUFFER_SIZE 1024", "from 0 to 1023"},
        {"VBV_BUFFER_SIZE -1", "VBV_BUFFER_SIZE -1"},
        {"CONSTRAINED_PARAMETERS 2", "from 0 to 1"},
        {"SLICES_PER_ROW 0", "SLICES_PER_ROW 0"},
        {"GOP_HEADER yes", "GOP_HEADER yes"},
        {"GOP_HEADER", "GOP_HEADER needs a value"},
        {"SOFTEN_TO_FIT 2", "from 0 to 1"},
        {"SOFTEN_TO_FIT on", "SOFTEN_TO_FIT on"},
    };
    for (const auto& [line, fault] : cases) {
        const codec::ParameterFileResult result = codec::parseParameterFile(base + line + "\n");
        // Every case is the appended sixth line, so the fault must be reported there.
        EXPECT_EQ(result.errorLine, 6) << line;
        EXPECT_NE(result.error.message().find(fault), std::string::npos) << line << " gave: " << result.error.message();
    }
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
        EXPECT_NE(result.error.fault, codec::CodecFault::None) << text;
        EXPECT_EQ(result.errorLine, line) << text << " gave: " << result.error.message();
        // In every case OUTPUT precedes the faulty line and must survive the fault.
        EXPECT_EQ(result.parameters.output, "o.mpg") << "OUTPUT is kept even when the file has a fault";
    }
}

TEST(ParameterFile, KeepsOutputFromLinesAfterAFault)
{
    // The reader goes on past the first fault: its line, 1, is reported, yet the later OUTPUT is
    // still read.
    const codec::ParameterFileResult result = codec::parseParameterFile("IQSCALE 99\nOUTPUT late.mpg\n");
    EXPECT_EQ(result.errorLine, 1);
    EXPECT_EQ(result.parameters.output, "late.mpg");
}

}  // namespace
}  // namespace lumvo::testing
