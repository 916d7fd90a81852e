// The stream facts reader against streams whose facts are known from how
// they were made: by the ffmpeg program with chosen options, by our encoder
// with chosen settings, and broken copies of them.
#include "engine/streamfacts.h"

#include "codec/mpeg1tables.h"
#include "teststreams.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <functional>

using namespace lumvo::engine;

namespace {

using lumvo::codec::EncoderSettings;

const QByteArray kEndCode = QByteArray::fromHex("000001b7");

// The offset of the first start code with this value; -1 when none.
qsizetype startCodeOffset(const QByteArray& stream, quint8 value)
{
    // The three-byte prefix 00 00 01 followed by the code's value; indexOf returns the first match
    // from the front, so for 0x00 this is the first picture header and for 0xB8 the first group of
    // pictures header.
    const QByteArray code = QByteArray::fromHex("000001") + char(value);
    return stream.indexOf(code);
}

// A 64x48 one-picture stream from our encoder with three slices at quantiser scale 6. The refusal,
// truncation and robustness tests change or cut copies of it, and pass user data when they need a
// user data header in it.
QByteArray smallEncoderStream(std::vector<std::uint8_t> userData = {})
{
    EncoderSettings settings;
    settings.quantiserScale = 6;
    settings.slicesPerPicture = 3;
    settings.userData = std::move(userData);
    return encoderStream(drawnTestPicture(64, 48), settings);
}

// ---------------------------------------------------------------- ffmpeg's headers

struct FfmpegHeaderCase {
    const char* name;
    // Passed as "WxH" to ffmpeg's test source, e.g. "352x240".
    const char* size;
    QStringList options;
    int horizontalSize;
    int verticalSize;
    // The code expected in the header, not a ratio; see the table's comment for how ffmpeg picks
    // it.
    int pelAspectRatio;
    int pictureRate;
    // kVariableBitRate for every case without rate limits; ConstantBitRate asks for 1000k, which
    // is 1 000 000 / 400 = 2500.
    int bitRate;
    int vbvBufferSize;         // -1: ffmpeg's own choice, not checked
    double displayAspect;      // asked for with -aspect, or the picture's shape
    double picturesPerSecond;  // asked for with -r, or the source's 25
};

// GoogleTest calls this to print a parameter in failure messages; printing only the name keeps
// them readable instead of dumping the struct's bytes.
void PrintTo(const FfmpegHeaderCase& example, std::ostream* out)
{
    *out << example.name;
}

// Holds no state; it only gives TEST_P a parameter type.
class StreamFactsOfFfmpegHeaders : public testing::TestWithParam<FfmpegHeaderCase> {};

// Aspect codes: the pel aspect (height / width of a pixel) nearest to the
// display aspect over the picture's shape, e.g. 4:3 on 352x240 is 1.0909,
// code 12 (1.0950); picture rate codes 1..8 are 23.976, 24, 25, 29.97, 30,
// 50, 59.94, 60; bit_rate and vbv_buffer_size count 400 bit/s and 16384 bits.
const FfmpegHeaderCase kFfmpegHeaderCases[] = {
    {"Defaults", "352x240", {}, 352, 240, 1, 3, kVariableBitRate, -1, 352.0 / 240, 25},
    {"FourByThreeNtsc",
     "352x240",
     {"-aspect", "4:3", "-r", "30000/1001"},
     352,
     240,
     12,
     4,
     kVariableBitRate,
     -1,
     4.0 / 3,
     29.97},
    {"FourByThreePal", "352x288", {"-aspect", "4:3", "-r", "50"}, 352, 288, 8, 6, kVariableBitRate, -1, 4.0 / 3, 50},
    {"SixteenByNinePal", "720x576", {"-aspect", "16:9"}, 720, 576, 3, 3, kVariableBitRate, -1, 16.0 / 9, 25},
    {"SixteenByNineNtsc",
     "720x480",
     {"-aspect", "16:9", "-r", "24"},
     720,
     480,
     6,
     2,
     kVariableBitRate,
     -1,
     16.0 / 9,
     24},
    {"NotWholeMacroblocks", "100x60", {"-r", "24000/1001"}, 100, 60, 1, 1, kVariableBitRate, -1, 100.0 / 60, 23.976},
    {"ConstantBitRate",
     "352x240",
     {"-b:v", "1000k", "-maxrate", "1000k", "-bufsize", "320k"},
     352,
     240,
     1,
     3,
     2500,
     20,
     352.0 / 240,
     25},
};

// One picture per case, so everything but the header fields is the same in every case: no loaded
// matrices, one intra picture, a group of pictures header and no user data.
TEST_P(StreamFactsOfFfmpegHeaders, FieldsAreThoseFfmpegWasAskedFor)
{
    const FfmpegHeaderCase& expected = GetParam();
    // One frame by default.
    const QByteArray stream = ffmpegTestStream(QString::fromLatin1(expected.size), expected.options);
    ASSERT_FALSE(stream.isEmpty()) << "ffmpeg failed";

    const StreamFactsOutcome outcome = readStreamFacts(stream);
    // On failure the reader's reason is printed, so a refusal says which field it disliked.
    ASSERT_TRUE(outcome.read()) << outcome.reason.toStdString();
    EXPECT_TRUE(outcome.reason.isEmpty());
    const StreamFacts& facts = outcome.facts;
    EXPECT_EQ(facts.sequence.horizontalSize, expected.horizontalSize);
    EXPECT_EQ(facts.sequence.verticalSize, expected.verticalSize);
    EXPECT_EQ(facts.sequence.pelAspectRatio, expected.pelAspectRatio);
    EXPECT_EQ(facts.sequence.pictureRate, expected.pictureRate);
    EXPECT_EQ(facts.sequence.bitRate, expected.bitRate);
    // ConstantBitRate is the only case that checks vbv_buffer_size: 320k is 320 000 bits, 19.5
    // units of 16384, read back as 20.
    if (expected.vbvBufferSize >= 0) {
        EXPECT_EQ(facts.sequence.vbvBufferSize, expected.vbvBufferSize);
    }
    // The codes' meanings: within 1 % of the display shape ffmpeg was asked
    // for (the codes are the nearest TV pixel shapes), and the picture rate.
    EXPECT_NEAR(facts.sequence.displayAspectRatio(), expected.displayAspect, 0.01 * expected.displayAspect);
    // The tolerance lets 30000/1001 = 29.97003 match 29.97 and 24000/1001 = 23.976 match 23.976.
    EXPECT_NEAR(picturesPerSecond(facts.sequence.pictureRate), expected.picturesPerSecond, 0.001);
    EXPECT_FALSE(facts.sequence.intraQuantiserMatrix.has_value());
    EXPECT_FALSE(facts.sequence.nonIntraQuantiserMatrix.has_value());
    // The reader reports as its length every byte it was given, including the slice data after the
    // last header.
    EXPECT_EQ(facts.length, stream.size());
    ASSERT_EQ(facts.pictures.size(), 1);
    EXPECT_EQ(facts.pictures[0].codingType, PictureCodingType::Intra);
    EXPECT_TRUE(facts.hasGroupOfPicturesHeader());
    EXPECT_TRUE(facts.userData.isEmpty());
    // ffmpeg ends a stream of one picture without the end code.
    EXPECT_FALSE(facts.endsWithSequenceEndCode);
}

// Names each instance after its case, e.g.
// Streams/StreamFactsOfFfmpegHeaders.FieldsAreThoseFfmpegWasAskedFor/Defaults; GoogleTest accepts
// the names because they are letters only.
INSTANTIATE_TEST_SUITE_P(Streams, StreamFactsOfFfmpegHeaders, testing::ValuesIn(kFfmpegHeaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- ffmpeg's structure

struct FfmpegStructureCase {
    const char* name;
    int frames;
    QStringList options;
    QList<PictureCodingType> codingTypes;  // in stream order
    // Counted in the whole stream, not per picture.
    int groupOfPicturesHeaders;
    // 1 when every macroblock row has exactly one slice; 0 when one slice covers several rows, as
    // with ffmpeg's default.
    int slicesPerMacroblockRow;
};

void PrintTo(const FfmpegStructureCase& example, std::ostream* out)
{
    *out << example.name;
}

class StreamFactsOfFfmpegStructure : public testing::TestWithParam<FfmpegStructureCase> {};

// Short names so that each case's coding types fit on one line.
constexpr auto kI = PictureCodingType::Intra;
constexpr auto kP = PictureCodingType::Predictive;
constexpr auto kB = PictureCodingType::Bidirectional;

// 352x240 has 240 / 16 = 15 macroblock rows, hence "-slices 15" for one slice per row.
// ReorderedBidirectional lists stream order, where the B picture comes after the later picture it
// is predicted from; TwoGroups starts a new group every two frames, giving two headers.
const FfmpegStructureCase kFfmpegStructureCases[] = {
    {"OneSliceOverAllRows", 1, {}, {kI}, 1, 0},
    {"OneSlicePerRow", 1, {"-slices", "15"}, {kI}, 1, 1},
    {"ReorderedBidirectional", 4, {"-g", "4", "-bf", "1", "-slices", "15"}, {kI, kP, kB, kP}, 1, 1},
    {"TwoGroups", 4, {"-g", "2", "-bf", "0"}, {kI, kP, kI, kP}, 2, 0},
};

TEST_P(StreamFactsOfFfmpegStructure, PicturesGroupsAndSlicesAreCounted)
{
    const FfmpegStructureCase& expected = GetParam();
    // Every case uses the same picture size so that the 15 rows hold in each.
    const QByteArray stream = ffmpegTestStream(QStringLiteral("352x240"), expected.options, expected.frames);
    ASSERT_FALSE(stream.isEmpty()) << "ffmpeg failed";

    const StreamFactsOutcome outcome = readStreamFacts(stream);
    ASSERT_TRUE(outcome.read()) << outcome.reason.toStdString();
    QList<PictureCodingType> codingTypes;
    for (const PictureFacts& picture : outcome.facts.pictures)
        codingTypes.append(picture.codingType);
    EXPECT_EQ(codingTypes, expected.codingTypes);
    EXPECT_EQ(outcome.facts.groupOfPicturesHeaders, expected.groupOfPicturesHeaders);
    EXPECT_EQ(outcome.facts.slicesPerMacroblockRow(), expected.slicesPerMacroblockRow);
    // Every picture of these streams starts its first slice in the first row.
    for (const PictureFacts& picture : outcome.facts.pictures) {
        ASSERT_FALSE(picture.sliceVerticalPositions.isEmpty());
        // slice_vertical_position counts rows from 1, so 1 is the top row.
        EXPECT_EQ(picture.sliceVerticalPositions.first(), 1);
    }
    if (expected.slicesPerMacroblockRow == 1) {
        // Only with one slice per row is the slice count known: 15 rows per picture, e.g. 60 for
        // four frames.
        EXPECT_EQ(outcome.facts.sliceCount(), 15 * expected.frames);
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, StreamFactsOfFfmpegStructure, testing::ValuesIn(kFfmpegStructureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StreamFactsOfFfmpegMatrices, LoadedMatricesAreReadInZigzagOrder)
{
    // Matrices with 64 different weights, given to ffmpeg row by row; the
    // stream carries them in zigzag order.
    QStringList intraWeights;
    QStringList nonIntraWeights;
    // Weights 8..71 and 100..163 are all different, so any weight read from the wrong position
    // shows up, and each fits in the eight bits the stream gives a weight.
    for (int index = 0; index < 64; ++index) {
        intraWeights << QString::number(8 + index);
        nonIntraWeights << QString::number(100 + index);
    }
    const QByteArray stream =
        ffmpegTestStream(QStringLiteral("64x48"),
                         {"-intra_matrix", intraWeights.join(','), "-inter_matrix", nonIntraWeights.join(',')}, 2);
    ASSERT_FALSE(stream.isEmpty()) << "ffmpeg failed";

    const StreamFactsOutcome outcome = readStreamFacts(stream);
    ASSERT_TRUE(outcome.read()) << outcome.reason.toStdString();
    const SequenceHeaderFacts& sequence = outcome.facts.sequence;
    ASSERT_TRUE(sequence.intraQuantiserMatrix.has_value());
    ASSERT_TRUE(sequence.nonIntraQuantiserMatrix.has_value());
    for (int position = 0; position < 64; ++position) {
        // kZigzagScan maps a stream position to a row-by-row index; the reader keeps the weights
        // in stream order, so position p holds the weight given at index kZigzagScan[p], e.g. 8 +
        // that index for the intra matrix.
        const int index = lumvo::codec::kZigzagScan[std::size_t(position)];
        EXPECT_EQ((*sequence.intraQuantiserMatrix)[std::size_t(position)], 8 + index) << "position " << position;
        EXPECT_EQ((*sequence.nonIntraQuantiserMatrix)[std::size_t(position)], 100 + index) << "position " << position;
    }
    // The fields behind the matrices are found again: the pictures are all there.
    EXPECT_EQ(outcome.facts.pictures.size(), 2);
}

// ---------------------------------------------------------------- our encoder

struct EncoderCase {
    const char* name;
    int width;
    int height;
    int pelAspectRatio;
    int pictureRate;
    int slicesPerPicture;
    // Carried into one user data header; an empty vector gives none.
    std::vector<std::uint8_t> userData;
    // Follows from the slice count over the macroblock rows: 352x240 has 15 rows and 720x576 has
    // 36, each with as many slices; 64x48 has 3 rows for 2 slices, so 0.
    int slicesPerMacroblockRow;
};

void PrintTo(const EncoderCase& example, std::ostream* out)
{
    *out << example.name;
}

class StreamFactsOfEncoderStreams : public testing::TestWithParam<EncoderCase> {};

// Each case sets the header codes directly in the encoder settings, so the reader must return
// exactly those codes.
const EncoderCase kEncoderCases[] = {
    {"CifOneSlicePerRow", 352, 240, 1, 5, 15, {}, 1},
    {"NtscOneSlice", 720, 480, 6, 4, 1, {}, 0},
    {"PalSliceEveryRow", 720, 576, 3, 3, 36, {}, 1},
    {"SmallWithUserData", 100, 60, 12, 2, 4, {'L', 'u', 'm', 'v', 'o'}, 1},
    // A zero at the end of user data stays part of it.
    {"UserDataEndingInZero", 64, 48, 8, 3, 2, {0x12, 0x00, 0x34, 0x00}, 0},
};

TEST_P(StreamFactsOfEncoderStreams, FactsAreTheEncoderSettings)
{
    const EncoderCase& expected = GetParam();
    EncoderSettings settings;
    settings.quantiserScale = 8;
    settings.slicesPerPicture = expected.slicesPerPicture;
    settings.pelAspectRatio = expected.pelAspectRatio;
    settings.pictureRate = expected.pictureRate;
    settings.userData = expected.userData;
    const QByteArray stream = encoderStream(drawnTestPicture(expected.width, expected.height), settings);
    ASSERT_FALSE(stream.isEmpty());

    const StreamFactsOutcome outcome = readStreamFacts(stream);
    ASSERT_TRUE(outcome.read()) << outcome.reason.toStdString();
    const StreamFacts& facts = outcome.facts;
    EXPECT_EQ(facts.sequence.horizontalSize, expected.width);
    EXPECT_EQ(facts.sequence.verticalSize, expected.height);
    EXPECT_EQ(facts.sequence.pelAspectRatio, expected.pelAspectRatio);
    EXPECT_EQ(facts.sequence.pictureRate, expected.pictureRate);
    EXPECT_EQ(facts.length, stream.size());
    EXPECT_TRUE(facts.endsWithSequenceEndCode);
    EXPECT_TRUE(facts.hasGroupOfPicturesHeader());
    ASSERT_EQ(facts.pictures.size(), 1);
    EXPECT_EQ(facts.pictures[0].codingType, PictureCodingType::Intra);

    // planSliceStarts gives each slice's first macroblock address; dividing by the column count
    // gives its row, and adding 1 matches slice_vertical_position, e.g. with 4 columns a slice
    // starting at macroblock 8 is in row 3.
    QList<int> plannedRows;
    const int columns = facts.sequence.macroblockColumns();
    for (int start : lumvo::codec::planSliceStarts(columns, facts.sequence.macroblockRows(), expected.slicesPerPicture))
        plannedRows.append(start / columns + 1);
    EXPECT_EQ(facts.pictures[0].sliceVerticalPositions, plannedRows);
    EXPECT_EQ(facts.slicesPerMacroblockRow(), expected.slicesPerMacroblockRow);

    if (expected.userData.empty()) {
        EXPECT_TRUE(facts.userData.isEmpty());
    } else {
        // The whole block is one entry, and its bytes must match the settings' bytes exactly,
        // trailing zeros included, as UserDataEndingInZero checks.
        ASSERT_EQ(facts.userData.size(), 1);
        EXPECT_EQ(facts.userData[0], QByteArray(reinterpret_cast<const char*>(expected.userData.data()),
                                                qsizetype(expected.userData.size())));
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, StreamFactsOfEncoderStreams, testing::ValuesIn(kEncoderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- refused bytes

// Sequence header bits after its start code: horizontal_size 0-11,
// vertical_size 12-23, pel_aspect_ratio 24-27, picture_rate 28-31,
// bit_rate 32-49, marker_bit 50, vbv_buffer_size 51-60.
QByteArray withSequenceBits(const QByteArray& stream, int firstBit, int bitCount, quint32 value)
{
    // Bit positions count from the most significant bit of byte 4, the first byte after the start
    // code, so the sequence header is taken to start at offset 0. The value's bits are written
    // most significant first, e.g. firstBit 24 with 4 bits fills the top half of byte 7.
    QByteArray changed = stream;
    for (int bit = 0; bit < bitCount; ++bit) {
        const int position = firstBit + bit;
        const qsizetype byte = 4 + position / 8;
        const char mask = char(0x80 >> (position % 8));
        // Bit `bit` of the field takes the value's bit bitCount - 1 - bit, so the field's first
        // bit is the value's highest.
        const bool set = (value >> (bitCount - 1 - bit)) & 1;
        changed[byte] = char(set ? changed[byte] | mask : changed[byte] & ~mask);
    }
    return changed;
}

QByteArray withPictureCodingType(const QByteArray& stream, int codingType)
{
    // picture_coding_type follows the 10 bits of temporal_reference.
    const qsizetype picture = startCodeOffset(stream, 0x00);
    // After the 4-byte start code, temporal_reference fills bits 0-9, so the 3 bits of
    // picture_coding_type are bits 2-4 of byte 5, the mask 0x38; codingType must fit in those 3
    // bits.
    const char byte = stream[picture + 5];
    return withByte(stream, picture + 5, char((byte & ~0x38) | (codingType << 3)));
}

struct RefusedCase {
    const char* name;
    // A function so that each case builds its bytes when its test runs, not when the table is
    // built.
    std::function<QByteArray()> bytes;
    StreamFactsStatus status;
    // Must appear somewhere in the refusal's reason, not be all of it.
    const char* reasonMentions;
};

void PrintTo(const RefusedCase& example, std::ostream* out)
{
    *out << example.name;
}

class StreamFactsRefusal : public testing::TestWithParam<RefusedCase> {};

// A single non-zero byte before the header is refused, while zero bytes are accepted (see
// ZeroStuffingBeforeTheSequenceHeader). The cuts: 9 bytes hold 5 of the 8 field bytes; 11 bytes
// lack the byte with the matrix load flags; start code plus 6 bytes leaves 2 bytes of a picture or
// group header, whose fields need more. MpegTwoExtension puts an extension start code and six
// bytes before the group of pictures header.
const RefusedCase kRefusedCases[] = {
    {"Empty", [] { return QByteArray(); }, StreamFactsStatus::Empty, "empty"},
    {"Text", [] { return QByteArray("not a video stream at all"); }, StreamFactsStatus::NoSequenceHeader,
     "00 00 01 B3"},
    {"JunkBeforeHeader", [] { return char(0x47) + smallEncoderStream(); }, StreamFactsStatus::NoSequenceHeader,
     "sequence header code"},
    {"PictureFirst", [] { return smallEncoderStream().mid(startCodeOffset(smallEncoderStream(), 0x00)); },
     StreamFactsStatus::NoSequenceHeader, "sequence header code"},
    {"StartCodePrefixOnly", [] { return QByteArray::fromHex("000001"); }, StreamFactsStatus::NoSequenceHeader,
     "sequence header code"},
    {"ZeroWidth", [] { return withSequenceBits(smallEncoderStream(), 0, 12, 0); }, StreamFactsStatus::ForbiddenValue,
     "horizontal_size"},
    {"ZeroHeight", [] { return withSequenceBits(smallEncoderStream(), 12, 12, 0); }, StreamFactsStatus::ForbiddenValue,
     "vertical_size"},
    {"ForbiddenAspect", [] { return withSequenceBits(smallEncoderStream(), 24, 4, 0); },
     StreamFactsStatus::ForbiddenValue, "pel_aspect_ratio"},
    {"ReservedAspect", [] { return withSequenceBits(smallEncoderStream(), 24, 4, 15); },
     StreamFactsStatus::ForbiddenValue, "pel_aspect_ratio"},
    {"ForbiddenPictureRate", [] { return withSequenceBits(smallEncoderStream(), 28, 4, 0); },
     StreamFactsStatus::ForbiddenValue, "picture_rate"},
    {"ReservedPictureRate", [] { return withSequenceBits(smallEncoderStream(), 28, 4, 9); },
     StreamFactsStatus::ForbiddenValue, "picture_rate"},
    {"ZeroBitRate", [] { return withSequenceBits(smallEncoderStream(), 32, 18, 0); }, StreamFactsStatus::ForbiddenValue,
     "bit_rate"},
    {"MarkerBitCleared", [] { return withSequenceBits(smallEncoderStream(), 50, 1, 0); },
     StreamFactsStatus::ForbiddenValue, "marker_bit"},
    {"ForbiddenPictureCodingType", [] { return withPictureCodingType(smallEncoderStream(), 0); },
     StreamFactsStatus::ForbiddenValue, "picture_coding_type"},
    {"ReservedPictureCodingType", [] { return withPictureCodingType(smallEncoderStream(), 5); },
     StreamFactsStatus::ForbiddenValue, "picture_coding_type"},
    {"CutInsideSequenceHeader", [] { return smallEncoderStream().left(9); }, StreamFactsStatus::TruncatedHeader,
     "sequence header"},
    {"CutBeforeMatrixFlags", [] { return smallEncoderStream().left(11); }, StreamFactsStatus::TruncatedHeader,
     "sequence header"},
    {"CutInsidePictureHeader",
     [] {
         const QByteArray stream = smallEncoderStream();
         return stream.left(startCodeOffset(stream, 0x00) + 6);
     },
     StreamFactsStatus::TruncatedHeader, "picture header"},
    {"CutInsideGroupHeader",
     [] {
         const QByteArray stream = smallEncoderStream();
         return stream.left(startCodeOffset(stream, 0xB8) + 6);
     },
     StreamFactsStatus::TruncatedHeader, "group of pictures header"},
    {"MpegTwoExtension",
     [] {
         QByteArray stream = smallEncoderStream();
         return stream.insert(startCodeOffset(stream, 0xB8), QByteArray::fromHex("000001b5") + QByteArray(6, '\x11'));
     },
     StreamFactsStatus::NotMpeg1, "MPEG-2"},
};

TEST_P(StreamFactsRefusal, AreRefusedWithTheirReason)
{
    // bytes() runs here, so a broken case fails inside its own test.
    const RefusedCase& refused = GetParam();
    const StreamFactsOutcome outcome = readStreamFacts(refused.bytes());
    EXPECT_EQ(outcome.status, refused.status);
    EXPECT_FALSE(outcome.read());
    // Prints the reason when it lacks the expected words.
    EXPECT_TRUE(outcome.reason.contains(QLatin1String(refused.reasonMentions))) << outcome.reason.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Bytes, StreamFactsRefusal, testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StreamFactsTruncation, CutInsideTheMatrixIsTruncated)
{
    QStringList weights;
    for (int index = 0; index < 64; ++index)
        weights << QString::number(16);
    // With a loaded intra matrix the 64 weights start at bit 63 after the start code and the
    // header ends at byte 76. A cut at 12 keeps only the header's fields and the load flag, 40
    // stops inside the weights, and 75 lacks the last byte.
    const QByteArray stream = ffmpegTestStream(QStringLiteral("64x48"), {"-intra_matrix", weights.join(',')});
    ASSERT_FALSE(stream.isEmpty()) << "ffmpeg failed";
    // The uncut stream reads, so the refusals below come from the cuts alone.
    ASSERT_TRUE(readStreamFacts(stream).read());
    for (const qsizetype cut : {12, 40, 75}) {
        const StreamFactsOutcome outcome = readStreamFacts(stream.left(cut));
        EXPECT_EQ(outcome.status, StreamFactsStatus::TruncatedHeader) << "cut at " << cut;
    }
}

// ---------------------------------------------------------------- accepted oddities

TEST(StreamFactsAccepted, ZeroStuffingBeforeTheSequenceHeader)
{
    const QByteArray stream = smallEncoderStream();
    // 00 00 00 00 00 01 B3 still holds the start code, since zeros before a prefix are stuffing.
    const StreamFactsOutcome outcome = readStreamFacts(QByteArray(3, '\0') + stream);
    ASSERT_TRUE(outcome.read()) << outcome.reason.toStdString();
    EXPECT_EQ(outcome.facts.sequence.horizontalSize, 64);
    // The length counts the stuffing too.
    EXPECT_EQ(outcome.facts.length, stream.size() + 3);
}

TEST(StreamFactsAccepted, StreamCutInsideSliceDataReadsWithoutEndCode)
{
    const QByteArray stream = smallEncoderStream();
    // Searching back from size - 5 passes over the 4-byte end code at the end and finds the last
    // slice's start code.
    const qsizetype lastSlice = stream.lastIndexOf(QByteArray::fromHex("000001"), stream.size() - 5);
    // Keeps the last slice's start code and 6 bytes of its data, so all three slices are seen but
    // the end code is gone.
    const QByteArray cut = stream.left(lastSlice + 10);
    const StreamFactsOutcome outcome = readStreamFacts(cut);
    ASSERT_TRUE(outcome.read()) << outcome.reason.toStdString();
    EXPECT_FALSE(outcome.facts.endsWithSequenceEndCode);
    EXPECT_EQ(outcome.facts.length, cut.size());
    EXPECT_EQ(outcome.facts.sliceCount(), 3);
}

// Every prefix of a stream with every kind of header: each is read or
// refused as truncated, and a read prefix reports its own length. Run under
// AddressSanitizer this also shows that no prefix is read past its end.
TEST(StreamFactsRobustness, EveryPrefixIsReadOrRefusedAsTruncated)
{
    // User data adds a header of its own, so the prefixes also cut inside a user data header.
    const QByteArray stream = smallEncoderStream({'a', 'b', 'c'});
    for (qsizetype length = 1; length <= stream.size(); ++length) {
        // A copy of exactly `length` bytes, so a read past it is a heap overflow.
        const QByteArray prefix = stream.left(length);
        const StreamFactsOutcome outcome = readStreamFacts(prefix);
        // The start code needs 4 bytes, the sequence header's fields 8 more.
        if (length < 4) {
            EXPECT_EQ(outcome.status, StreamFactsStatus::NoSequenceHeader) << "length " << length;
            continue;
        }
        if (length < 12) {
            EXPECT_EQ(outcome.status, StreamFactsStatus::TruncatedHeader) << "length " << length;
            continue;
        }
        // Beyond 12 bytes a prefix either reads, being cut in slice data, or is cut inside a later
        // header.
        ASSERT_TRUE(outcome.status == StreamFactsStatus::Read || outcome.status == StreamFactsStatus::TruncatedHeader)
            << "length " << length << ": " << outcome.reason.toStdString();
        if (outcome.read()) {
            EXPECT_EQ(outcome.facts.length, length);
            // Only the full stream still has its end code in its last 4 bytes.
            EXPECT_EQ(outcome.facts.endsWithSequenceEndCode, length == stream.size()) << "length " << length;
        }
    }
}

TEST(StreamFactsRobustness, RandomBytesBehindAValidSequenceHeaderGiveFactsOrAReason)
{
    // The stream's first 12 bytes: the start code and the sequence header's fields.
    const QByteArray header = smallEncoderStream().left(12);
    // A fixed seed makes every run test the same 400 streams.
    QRandomGenerator random(20261213);
    for (int round = 0; round < 400; ++round) {
        // Even rounds put the noise behind the header, so it is read as the rest of a stream; odd
        // rounds are noise alone and are refused.
        QByteArray bytes = round % 2 == 0 ? header : QByteArray();
        // 0 to 299 bytes of noise; a length of 0 leaves the bare header or an empty stream.
        const int length = random.bounded(300);
        for (int index = 0; index < length; ++index) {
            // Many zeros and ones, so that start codes occur in the noise.
            const quint32 pick = random.bounded(8);
            // Picks 0-2 give a zero and 3 gives a one, so 3 in 8 bytes are zero and 1 in 8 is one;
            // the rest are any byte.
            bytes.append(char(pick < 3 ? 0 : pick == 3 ? 1 : random.bounded(256)));
        }
        const StreamFactsOutcome outcome = readStreamFacts(bytes);
        // The reason is empty exactly when the facts were read.
        EXPECT_EQ(outcome.read(), outcome.reason.isEmpty()) << "round " << round;
        if (outcome.read()) {
            EXPECT_EQ(outcome.facts.length, bytes.size());
            for (const PictureFacts& picture : outcome.facts.pictures)
                EXPECT_TRUE(int(picture.codingType) >= 1 && int(picture.codingType) <= 4);
        }
    }
}

}  // namespace
