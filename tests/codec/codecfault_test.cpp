// The codec's faults as values: each bad setting, request, picture file and
// parameter file is named by its own CodecFault, and the messages keep the
// exact words Lumvo.dll printed before the faults were typed (other programs
// read them back).
#include "codec/budgetencoder.h"
#include "codec/parameterfile.h"
#include "codec/ppmreader.h"
#include "codec/sequenceencoder.h"

#include <gtest/gtest.h>

#include <functional>

namespace lumvo::testing {
namespace {

using codec::CodecFault;

// Builds an RGB picture with three bytes per pixel, all 128; the size_t cast makes the product
// size_t so it does not overflow int. For height 0 the vector is empty and still matches 0 * width
// * 3, so only the size check can object to such a picture.
codec::RgbPicture greyPicture(int width, int height)
{
    return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3, 128)};
}

// Copies the string's chars as bytes; the length comes from the std::string, so the parser sees
// exactly the text given.
std::vector<std::uint8_t> bytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

// Each case changes one thing from the default settings or from the one 32x32 grey picture, so the
// expected fault is the only one present; three entry points must then agree on it.
TEST(CodecFault, NamesEachBadSettingAndPictureSet)
{
    // One row: a label for failure output, a change applied to fresh defaults and a fresh picture
    // list, and the fault that change must produce.
    struct Case {
        const char* what;
        std::function<void(codec::EncoderSettings&, std::vector<codec::RgbPicture>&)> spoil;
        CodecFault fault;
    };
    // Range cases sit just outside both ends where there are two, such as scale 0 and 32 around 1
    // to 31. The last case relies on a 32 pixel wide picture having 2 macroblock columns (32 /
    // 16), so 3 slices per row is one too many.
    const Case cases[] = {
        {"scale 0", [](auto& s, auto&) { s.quantiserScale = 0; }, CodecFault::QuantiserScaleOutOfRange},
        {"scale 32", [](auto& s, auto&) { s.quantiserScale = 32; }, CodecFault::QuantiserScaleOutOfRange},
        {"no slices", [](auto& s, auto&) { s.slicesPerPicture = 0; }, CodecFault::SlicesPerPictureBelowOne},
        {"empty groups", [](auto& s, auto&) { s.picturesPerGroup = 0; }, CodecFault::PicturesPerGroupBelowOne},
        {"aspect 15", [](auto& s, auto&) { s.pelAspectRatio = 15; }, CodecFault::AspectRatioCodeOutOfRange},
        {"rate 0", [](auto& s, auto&) { s.pictureRate = 0; }, CodecFault::PictureRateCodeOutOfRange},
        {"bit rate 0", [](auto& s, auto&) { s.bitRate = 0; }, CodecFault::BitRateOutOfRange},
        {"bit rate 2^18", [](auto& s, auto&) { s.bitRate = 0x40000; }, CodecFault::BitRateOutOfRange},
        {"buffer 1024", [](auto& s, auto&) { s.vbvBufferSize = 1024; }, CodecFault::VbvBufferSizeOutOfRange},
        {"slices per row -1", [](auto& s, auto&) { s.slicesPerRow = -1; }, CodecFault::SlicesPerRowBelowOne},
        {"start code in user data",
         [](auto& s, auto&) {
             // The bytes 00 00 01 form the start-code prefix; the 0x41 and 0x42 around them show
             // it is found in the middle of the data, not only at its start.
             s.userData = {0x41, 0, 0, 1, 0x42};
         },
         CodecFault::UserDataHasStartCode},
        {"no pictures", [](auto&, auto& p) { p.clear(); }, CodecFault::NoPictures},
        {"width 4096", [](auto&, auto& p) { p = {greyPicture(4096, 1)}; }, CodecFault::PictureSizeOutOfRange},
        {"height 0", [](auto&, auto& p) { p = {greyPicture(16, 0)}; }, CodecFault::PictureSizeOutOfRange},
        {"sizes differ", [](auto&, auto& p) { p.push_back(greyPicture(32, 16)); }, CodecFault::PictureSizesDiffer},
        {"short data", [](auto&, auto& p) { p.front().rgb.pop_back(); }, CodecFault::PictureDataWrongLength},
        {"3 slices in 2 columns", [](auto& s, auto&) { s.slicesPerRow = 3; }, CodecFault::SlicesPerRowAboveColumns},
    };
    // Settings and pictures are rebuilt for every case, so one case's change never carries into
    // the next.
    for (const Case& c : cases) {
        codec::EncoderSettings settings;
        std::vector<codec::RgbPicture> pictures{greyPicture(32, 32)};
        c.spoil(settings, pictures);
        // A refused sequence must come back with the fault and an empty stream, never a partial
        // one.
        const codec::EncodedSequence encoded = codec::encodeSequence(settings, pictures);
        EXPECT_EQ(encoded.error.fault, c.fault) << c.what << " gave: " << encoded.error.message();
        EXPECT_TRUE(encoded.stream.empty()) << c.what;
        // checkSequence reports the same fault without encoding, so callers can validate first.
        EXPECT_EQ(codec::checkSequence(settings, pictures).fault, c.fault) << c.what;
        // The exact-budget encoder checks the same things first.
        EXPECT_EQ(codec::encodeToBudget(settings, pictures, {100000, 1}).error.fault, c.fault) << c.what;
    }
    // Default settings with one 32x32 picture must encode: fault None, an error that tests false,
    // an empty message and a non-empty stream.
    const codec::EncodedSequence fine = codec::encodeSequence({}, {greyPicture(32, 32)});
    EXPECT_EQ(fine.error.fault, CodecFault::None);
    EXPECT_FALSE(fine.error);
    EXPECT_EQ(fine.error.message(), "");
    EXPECT_FALSE(fine.stream.empty());
}

// Budget requests are checked against one fine picture with default settings, so only the request
// can be at fault.
TEST(CodecFault, NamesEachBadBudgetRequest)
{
    const std::vector<codec::RgbPicture> pictures{greyPicture(32, 32)};
    // A softening request whose third field is 0 is expected to give SofteningWithoutTrellis.
    codec::BudgetRequest softWithoutTrellis{100000, 1, 0.0f};
    softWithoutTrellis.softenToFit = true;
    // One byte cannot be met even with softening, so this gives TargetBelowFloor where the same
    // request unsoftened gives TargetUnmet.
    codec::BudgetRequest softTooSmall{1, 1};
    softTooSmall.softenToFit = true;
    // Targets of 0 and -7 are both below one; minimum scales 0 and 32 lie on either side of 1 to
    // 31; 100000 bytes at scale 1 is met.
    const std::pair<codec::BudgetRequest, CodecFault> cases[] = {
        {{0, 1}, CodecFault::TargetBelowOne},
        {{-7, 1}, CodecFault::TargetBelowOne},
        {{100000, 0}, CodecFault::MinimumScaleOutOfRange},
        {{100000, 32}, CodecFault::MinimumScaleOutOfRange},
        {softWithoutTrellis, CodecFault::SofteningWithoutTrellis},
        {{1, 1}, CodecFault::TargetUnmet},
        {softTooSmall, CodecFault::TargetBelowFloor},
        {{100000, 1}, CodecFault::None},
    };
    for (const auto& [request, fault] : cases) {
        const codec::BudgetedSequence fitted = codec::encodeToBudget({}, pictures, request);
        EXPECT_EQ(fitted.error.fault, fault) << request.targetBytes << " gave: " << fitted.error.message();
        // The stream is empty exactly when there is a fault, including the unmet ones, so no
        // oversized stream is handed back.
        EXPECT_EQ(fitted.stream.empty(), fault != CodecFault::None) << request.targetBytes;
        // The shortest length travels as a number exactly when the target is unmet.
        const bool unmet = fault == CodecFault::TargetUnmet || fault == CodecFault::TargetBelowFloor;
        EXPECT_EQ(fitted.smallestBytes > 0, unmet) << request.targetBytes;
        // unsoftenedBytes is filled only when softening was requested and still fell short.
        EXPECT_EQ(fitted.unsoftenedBytes > 0, fault == CodecFault::TargetBelowFloor) << request.targetBytes;
    }
}

// An empty input counts as not binary, like an ASCII P3 file. Sizes 4096 and 0 carry no pixels yet
// report the size fault, so size is judged before pixel bytes are counted. A 2x1 picture needs 6
// bytes: 5 is truncated, 6 is fine.
TEST(CodecFault, NamesEachBadPictureFile)
{
    const std::pair<std::string, CodecFault> cases[] = {
        {"", CodecFault::PpmNotBinary},
        {"P3\n1 1\n255\n1 2 3\n", CodecFault::PpmNotBinary},
        {"P6\n1\n", CodecFault::PpmHeaderMalformed},
        {"P6\n1 1 255", CodecFault::PpmHeaderMalformed},
        {"P6\n1 1\n65535\n\x01\x02\x03", CodecFault::PpmMaxvalNot255},
        {"P6\n4096 1\n255\n", CodecFault::PpmSizeOutOfRange},
        {"P6\n0 1\n255\n", CodecFault::PpmSizeOutOfRange},
        {"P6\n2 1\n255\n\x01\x02\x03\x04\x05", CodecFault::PpmPixelsTruncated},
        {"P6\n2 1\n255\n\x01\x02\x03\x04\x05\x06", CodecFault::None},
    };
    for (const auto& [text, fault] : cases) {
        const codec::PpmReadResult read = codec::parsePpm(bytesOf(text));
        EXPECT_EQ(read.error.fault, fault) << text << " gave: " << read.error.message();
        // parsePpm works on bytes in memory, so no case may report a file problem.
        EXPECT_FALSE(read.fileProblem) << text;
    }
}

// head supplies OUTPUT and IQSCALE and inputs a closed INPUT list, so each case adds or drops one
// line. detail holds the whole line for number faults ("IQSCALE 0"), only the value for unknown
// rates, aspects and patterns, and only the keyword for unknown keywords.
TEST(CodecFault, NamesEachBadParameterFile)
{
    const std::string head = "OUTPUT o.mpg\nIQSCALE 3\n";
    const std::string inputs = "INPUT\na.ppm\nEND_INPUT\n";
    struct Case {
        std::string text;
        CodecFault fault;
        std::string detail;
    };
    // INPUT with its file on the same line gives InputNotAlone, a list without END_INPUT gives
    // InputListUnclosed, and PQSCALE is accepted without fault.
    const Case cases[] = {
        {head + inputs + "INPUT_CONVERT convert %s\n", CodecFault::InputConvertNotStar, ""},
        {head + inputs + "GOP_SIZE\n", CodecFault::ValueMissing, "GOP_SIZE"},
        {head + inputs + "PATTERN IBBP\n", CodecFault::PatternNotIntraOnly, "IBBP"},
        {head + inputs + "PATTERN IXI\n", CodecFault::PatternMalformed, "IXI"},
        {head + inputs + "BASE_FILE_FORMAT YUV\n", CodecFault::FileFormatNotPpm, "YUV"},
        {"OUTPUT o.mpg\nIQSCALE 0\n" + inputs, CodecFault::NumberOutOfRange, "IQSCALE 0"},
        {head + inputs + "TARGET_BYTES 12k\n", CodecFault::NumberOutOfRange, "TARGET_BYTES 12k"},
        {head + inputs + "SLICES_PER_FRAME 0\n", CodecFault::CountBelowOne, "SLICES_PER_FRAME 0"},
        {head + inputs + "FRAME_RATE 31\n", CodecFault::FrameRateUnknown, "31"},
        {head + inputs + "ASPECT_RATIO 2.0\n", CodecFault::AspectRatioUnknown, "2.0"},
        {head + inputs + "YUV_SIZE 352\n", CodecFault::YuvSizeMalformed, "352"},
        {head + inputs + "QUALITY 9\n", CodecFault::UnknownKeyword, "QUALITY"},
        {head + "INPUT a.ppm\nEND_INPUT\n", CodecFault::InputNotAlone, ""},
        {head + "INPUT\na.ppm\n", CodecFault::InputListUnclosed, ""},
        {"IQSCALE 3\n" + inputs, CodecFault::OutputMissing, ""},
        {"OUTPUT o.mpg\n" + inputs, CodecFault::QuantiserScaleMissing, ""},
        {head + "INPUT\nEND_INPUT\n", CodecFault::InputsMissing, ""},
        {head + inputs + "PQSCALE 10\n", CodecFault::None, ""},
    };
    for (const Case& c : cases) {
        // Both the fault and its detail are compared, so a right fault with the wrong detail still
        // fails.
        const codec::ParameterFileResult parsed = codec::parseParameterFile(c.text);
        EXPECT_EQ(parsed.error.fault, c.fault) << c.text << " gave: " << parsed.error.message();
        EXPECT_EQ(parsed.error.detail, c.detail) << c.text;
    }
}

// Messages are compared word for word, because other programs read them back.
TEST(CodecFault, KeepsTheWordsTheToolPrinted)
{
    // Each message as Lumvo.dll printed it before the faults were typed.
    const auto ppm = [](const std::string& text) { return codec::parsePpm(bytesOf(text)).error.message(); };
    const auto parameters = [](const std::string& text) { return codec::parseParameterFile(text).error.message(); };
    // inputs has no IQSCALE line, so each case adds its own; the case with none checks the
    // missing-IQSCALE message.
    const std::string inputs = "OUTPUT o.mpg\nINPUT\na.ppm\nEND_INPUT\n";
    // A 64 pixel wide picture has 4 macroblock columns (64 / 16), so 9 slices per row is refused
    // with that count in the message.
    codec::EncoderSettings nineSlicesPerRow;
    nineSlicesPerRow.slicesPerRow = 9;
    // The readPpmFile case joins fixed words with the system's wording for a missing file in the
    // parentheses.
    const std::pair<std::string, std::string> cases[] = {
        {ppm("P5\n1 1\n255\n\x10"), "not a binary PPM (P6) picture"},
        {ppm("P6\n1 1\n15\n\x01\x02\x03"), "PPM maxval is 15, only 255 is supported"},
        {ppm("P6\n5000 4\n255\n"), "picture size 5000x4 is outside 1x1 to 4095x4095"},
        {codec::readPpmFile("/nonexistent/folder/picture.ppm").error.message(),
         "cannot read the picture file: cannot open (No such file or directory)"},
        {parameters(inputs + "IQSCALE 99\n"), "IQSCALE 99 is not a whole number from 1 to 31"},
        {parameters(inputs + "IQSCALE 5\nTARGET_BYTES 0\n"),
         "TARGET_BYTES 0 is not a whole number from 1 to 2147483647"},
        {parameters(inputs + "IQSCALE 5\nGOP_SIZE 0\n"), "GOP_SIZE 0 is not a whole number of at least 1"},
        {parameters(inputs + "IQSCALE 5\nPATTERN IPB\n"),
         "PATTERN IPB asks for P or B frames; only I-frames are supported"},
        {parameters(inputs + "IQSCALE 5\nFRAME_RATE 17\n"),
         "FRAME_RATE 17 is not one of 23.976, 24, 25, 29.97, 30, 50, 59.94, 60"},
        {parameters(inputs + "IQSCALE 5\nBOGUS 1\n"), "unknown keyword BOGUS"},
        {parameters(inputs), "no IQSCALE line"},
        {codec::encodeSequence({}, {greyPicture(64, 48), greyPicture(32, 32)}).error.message(),
         "all pictures of a sequence must have the same size"},
        {codec::encodeSequence(nineSlicesPerRow, {greyPicture(64, 48)}).error.message(),
         "slices per row must be at most the 4 macroblock columns of a 64 pixel wide picture"},
        {codec::encodeToBudget({}, {greyPicture(32, 32)}, {1000, 0}).error.message(),
         "the smallest quantiser scale must be from 1 to 31"},
    };
    for (const auto& [message, expected] : cases)
        EXPECT_EQ(message, expected);

    // The unmet target names the target and the lengths the result carries.
    const codec::BudgetedSequence unmet = codec::encodeToBudget({}, {greyPicture(32, 32)}, {20, 1});
    ASSERT_EQ(unmet.error.fault, CodecFault::TargetUnmet);
    EXPECT_EQ(unmet.error.message(),
              "no stream of at most 20 bytes: smallest " + std::to_string(unmet.smallestBytes) + " bytes");
    // With softening, the message also names the length reached with every AC coefficient dropped
    // and the length without softening.
    codec::BudgetRequest soften{20, 1};
    soften.softenToFit = true;
    const codec::BudgetedSequence floor = codec::encodeToBudget({}, {greyPicture(32, 32)}, soften);
    ASSERT_EQ(floor.error.fault, CodecFault::TargetBelowFloor);
    EXPECT_EQ(floor.error.message(), "no stream of at most 20 bytes: smallest " + std::to_string(floor.smallestBytes) +
                                         " bytes with every AC coefficient dropped, " +
                                         std::to_string(floor.unsoftenedBytes) + " bytes unsoftened");
}

}  // namespace
}  // namespace lumvo::testing
