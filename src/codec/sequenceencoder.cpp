// Decide, then write: settings and pictures are checked, the pictures coded
// into their own buffers, and only then is the sequence header (which needs
// the largest picture's size for vbv_buffer_size) written ahead of them.
#include "codec/sequenceencoder.h"

#include "codec/bitwriter.h"
#include "codec/pictureencoder.h"
#include "codec/startcodes.h"
#include "codec/syntaxwriter.h"

#include <algorithm>
#include <array>

namespace lumvo::codec {
namespace {

// The distance between the last and first slice start code values is the highest macroblock row a
// slice can start in; both slice planners stop there.
constexpr int kMaxSliceStartRow = kLastSliceStartCode - kFirstSliceStartCode;  // 174
// vbv_buffer_size counts in units of this many bits.
constexpr int kVbvUnitBits = 16384;
// The largest value the vbv_buffer_size field holds; a computed size is capped here.
constexpr int kMaxVbvBufferSize = 1023;

// Whole pictures per second for each picture_rate code, for the time code.
constexpr std::array<int, 9> kTimeCodePicturesPerSecond{0, 24, 24, 25, 30, 30, 50, 60, 60};
// Exact rates for the constrained-parameters test.
constexpr std::array<double, 9> kPicturesPerSecond{0,  24000.0 / 1001, 24, 25, 30000.0 / 1001, 30,
                                                   50, 60000.0 / 1001, 60};

// Checks run in this order and the first failure is returned; an empty CodecError means every
// setting passed.
CodecError checkSettings(const EncoderSettings& settings)
{
    if (settings.quantiserScale < 1 || settings.quantiserScale > 31)
        return {CodecFault::QuantiserScaleOutOfRange, {}, {}};
    if (settings.slicesPerPicture < 1)
        return {CodecFault::SlicesPerPictureBelowOne, {}, {}};
    if (settings.picturesPerGroup < 1)
        return {CodecFault::PicturesPerGroupBelowOne, {}, {}};
    if (settings.pelAspectRatio < 1 || settings.pelAspectRatio > 14)
        return {CodecFault::AspectRatioCodeOutOfRange, {}, {}};
    if (settings.pictureRate < 1 || settings.pictureRate > 8)
        return {CodecFault::PictureRateCodeOutOfRange, {}, {}};
    if (settings.bitRate && (*settings.bitRate < 1 || *settings.bitRate > 0x3FFFF))
        return {CodecFault::BitRateOutOfRange, {}, {}};
    if (settings.vbvBufferSize && (*settings.vbvBufferSize < 0 || *settings.vbvBufferSize > kMaxVbvBufferSize))
        return {CodecFault::VbvBufferSizeOutOfRange, {}, {}};
    // Zero passes, since it leaves slicesPerPicture choosing the slices.
    if (settings.slicesPerRow < 0)
        return {CodecFault::SlicesPerRowBelowOne, {}, {}};
    // User data ends at the next start code, so it must not hold 23 zero
    // bits followed by a one: that would read as a start code.
    int zeroBits = 0;
    // The run of zero bits carries across byte boundaries, so the bytes 00 00 01 (16 + 7 zeros,
    // then a one) are refused.
    for (std::uint8_t byte : settings.userData)
        for (int bit = 7; bit >= 0; --bit) {
            if ((byte >> bit) & 1) {
                if (zeroBits >= 23)
                    return {CodecFault::UserDataHasStartCode, {}, {}};
                zeroBits = 0;
            } else {
                ++zeroBits;
            }
        }
    return {};
}

// Every picture is compared with the first, so one odd size anywhere fails the whole sequence.
CodecError checkPictures(const EncoderSettings& settings, const std::vector<RgbPicture>& pictures)
{
    if (pictures.empty())
        return {CodecFault::NoPictures, {}, {}};
    const RgbPicture& first = pictures.front();
    for (const RgbPicture& picture : pictures) {
        if (picture.width < 1 || picture.width > kMaxPictureSide || picture.height < 1 ||
            picture.height > kMaxPictureSide)
            return {CodecFault::PictureSizeOutOfRange, {}, {}};
        if (picture.width != first.width || picture.height != first.height)
            return {CodecFault::PictureSizesDiffer, {}, {}};
        if (picture.rgb.size() != static_cast<std::size_t>(picture.width) * picture.height * 3)
            return {CodecFault::PictureDataWrongLength, {}, {}};
    }
    // Macroblock columns round the width up to 16: a width of 100 gives 7 columns.
    const int columns = (first.width + 15) / 16;
    if (settings.slicesPerRow > columns)
        return {CodecFault::SlicesPerRowAboveColumns, {}, {columns, first.width}};
    return {};
}

// pictureRate must already be 1..8 (checkSettings ensures it), or perSecond is 0 and the division
// fails. Picture 1830 at code 5 (30 per second) gives 61 seconds: 0 pictures, 1 second, 1 minute;
// hours wrap at 24.
TimeCode timeCodeOf(int pictureNumber, int pictureRate)
{
    const int perSecond = kTimeCodePicturesPerSecond[static_cast<std::size_t>(pictureRate)];
    const int totalSeconds = pictureNumber / perSecond;
    TimeCode time;
    time.pictures = pictureNumber % perSecond;
    time.seconds = totalSeconds % 60;
    time.minutes = totalSeconds / 60 % 60;
    time.hours = totalSeconds / 3600 % 24;
    return time;
}

// The constrained parameter bounds of ISO/IEC 11172-2, with the stream's
// real data rate (largest picture at the picture rate) standing for bit_rate.
bool meetsConstrainedParameters(const SequenceHeader& header, int macroblocks, std::size_t largestPictureBits)
{
    // Codes above 5 are the rates over 30 pictures per second, which the bounds exclude. A 352×288
    // picture has 22 × 18 = 396 macroblocks, and at 25 pictures per second that is exactly 9900,
    // so it still qualifies.
    const double rate = kPicturesPerSecond[static_cast<std::size_t>(header.pictureRate)];
    return header.horizontalSize <= 768 && header.verticalSize <= 576 && macroblocks <= 396 &&
           macroblocks * rate <= 396 * 25 && header.pictureRate <= 5 && header.vbvBufferSize <= 20 &&
           static_cast<double>(largestPictureBits) * rate <= 1856000.0;
}

}  // namespace

std::vector<int> planSliceStarts(int macroblockColumns, int macroblockRows, int requested)
{
    // Slices start at the beginning of a macroblock row. The syntax allows a
    // start inside a row, but decoders differ in how well they take it
    // (ffmpeg conceals such pictures as damaged), and players' decoders are
    // less forgiving still.
    const int slices = std::min(requested, macroblockRows);
    std::vector<int> starts;
    for (int slice = 0; slice < slices; ++slice) {
        // Rows are spread by integer division, widened so that slice × rows cannot overflow: 18
        // rows in 4 slices start at rows 0, 4, 9 and 13. Rows past the limit end the loop, so the
        // last slice started covers them.
        const int row = static_cast<int>(static_cast<long long>(slice) * macroblockRows / slices);
        if (row > kMaxSliceStartRow)
            break;
        starts.push_back(row * macroblockColumns);
    }
    return starts;
}

std::vector<int> planSliceStartsPerRow(int macroblockColumns, int macroblockRows, int perRow)
{
    const int slices = std::min(perRow, macroblockColumns);
    std::vector<int> starts;
    for (int row = 0; row < macroblockRows && row <= kMaxSliceStartRow; ++row)
        for (int slice = 0; slice < slices; ++slice)
            starts.push_back(row * macroblockColumns + slice * macroblockColumns / slices);
    return starts;
}

std::vector<int> sliceStartsFor(const EncoderSettings& settings, int width, int height)
{
    const int columns = (width + 15) / 16;
    const int rows = (height + 15) / 16;
    // A positive slicesPerRow takes precedence over slicesPerPicture.
    return settings.slicesPerRow > 0 ? planSliceStartsPerRow(columns, rows, settings.slicesPerRow)
                                     : planSliceStarts(columns, rows, settings.slicesPerPicture);
}

CodecError checkSequence(const EncoderSettings& settings, const std::vector<RgbPicture>& pictures)
{
    CodecError error = checkSettings(settings);
    // Picture checks run only once the settings have passed.
    return error ? error : checkPictures(settings, pictures);
}

std::vector<std::uint8_t> assembleSequence(const EncoderSettings& settings, int width, int height,
                                           const std::vector<std::vector<std::uint8_t>>& codedPictures)
{
    std::size_t largestPicture = 0;
    for (const auto& coded : codedPictures)
        largestPicture = std::max(largestPicture, coded.size());

    SequenceHeader sequence;
    sequence.horizontalSize = width;
    sequence.verticalSize = height;
    sequence.pelAspectRatio = settings.pelAspectRatio;
    sequence.pictureRate = settings.pictureRate;
    if (settings.bitRate)
        sequence.bitRate = *settings.bitRate;
    // Room for the largest picture with its group header in front.
    constexpr std::size_t groupHeaderBits = 8 * 8;
    // The 8-byte group header is counted in, so the buffer holds the largest picture together with
    // the header in front of it.
    const std::size_t largestPictureBits = largestPicture * 8 + groupHeaderBits;
    // Rounds up to whole units: a 10000-byte largest picture gives 80064 bits, which is 5 units.
    sequence.vbvBufferSize = settings.vbvBufferSize
                                 ? *settings.vbvBufferSize
                                 : static_cast<int>(std::min<std::size_t>(
                                       (largestPictureBits + kVbvUnitBits - 1) / kVbvUnitBits, kMaxVbvBufferSize));
    const int columns = (width + 15) / 16;
    const int rows = (height + 15) / 16;
    // This must come after vbvBufferSize is set, because the constrained test reads it from the
    // header.
    sequence.constrainedParametersFlag = settings.constrainedParameters
                                             ? *settings.constrainedParameters
                                             : meetsConstrainedParameters(sequence, columns * rows, largestPictureBits);

    std::vector<std::uint8_t> stream;
    // A capacity guess only: 64 bytes for the sequence headers and 16 per picture for a group
    // header.
    std::size_t streamSize = 64 + settings.userData.size();
    for (const auto& coded : codedPictures)
        streamSize += coded.size() + 16;
    stream.reserve(streamSize);

    BitWriter bits(stream);
    writeSequenceHeader(bits, sequence);
    if (!settings.userData.empty())
        writeUserData(bits, settings.userData);
    for (std::size_t index = 0; index < codedPictures.size(); ++index) {
        // picturesPerGroup is at least 1, so the modulo is defined; a group header precedes
        // picture 0 and every picturesPerGroup-th picture after it.
        if (settings.groupHeaders && index % settings.picturesPerGroup == 0)
            writeGroupOfPicturesHeader(
                bits, GroupOfPicturesHeader{timeCodeOf(static_cast<int>(index), settings.pictureRate), true, false});
        // The writer's pending bits must reach the stream before the coded picture bytes are
        // appended directly to the same vector; otherwise header bits would land after the
        // picture.
        bits.flush();
        stream.insert(stream.end(), codedPictures[index].begin(), codedPictures[index].end());
    }
    writeSequenceEnd(bits);
    bits.flush();
    return stream;
}

// The size passed is arbitrary: with empty pictures the buffer size and constrained flag change in
// value only, not in header length.
std::size_t sequenceOverheadBytes(const EncoderSettings& settings, std::size_t pictureCount)
{
    // The headers have fixed lengths, so empty pictures measure them.
    const std::vector<std::vector<std::uint8_t>> empty(pictureCount);
    return assembleSequence(settings, 16, 16, empty).size();
}

EncodedSequence encodeSequence(const EncoderSettings& settings, const std::vector<RgbPicture>& pictures)
{
    EncodedSequence result;
    // A refused input returns at once, leaving the stream empty.
    result.error = checkSequence(settings, pictures);
    if (result.error)
        return result;

    const int width = pictures.front().width;
    const int height = pictures.front().height;
    IntraPictureSettings pictureSettings;
    // The slice plan is computed once, which is valid because checkSequence guarantees every
    // picture has the first one's size.
    pictureSettings.sliceStarts = sliceStartsFor(settings, width, height);
    pictureSettings.quantiserScale = settings.quantiserScale;
    pictureSettings.roundingOffset = settings.roundingOffset;

    std::vector<std::vector<std::uint8_t>> codedPictures(pictures.size());
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        // temporal_reference restarts with each group: with groups of 3 it runs 0, 1, 2, 0, 1, 2.
        pictureSettings.header.temporalReference = static_cast<int>(index % settings.picturesPerGroup);
        encodeIntraPicture(pictures[index], pictureSettings, codedPictures[index]);
    }
    result.stream = assembleSequence(settings, width, height, codedPictures);
    return result;
}

}  // namespace lumvo::codec
