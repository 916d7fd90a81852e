// The PPM header is "P6", width, height and maxval as decimal numbers
// separated by whitespace (with # comments to the end of a line), then one
// whitespace byte and the pixel bytes. Only maxval 255 is accepted: that is
// what picture converters write and what MPEG's 8-bit samples need.
#include "codec/ppmreader.h"

#include "fileio/cappedread.h"

namespace lumvo::codec {
namespace {

bool isPpmSpace(std::uint8_t byte)
{
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\v' || byte == '\f';
}

// Reads one header number, skipping whitespace and comments before it.
bool readHeaderNumber(const std::vector<std::uint8_t>& bytes, std::size_t& position, long& value)
{
    for (;;) {
        while (position < bytes.size() && isPpmSpace(bytes[position]))
            ++position;
        if (position < bytes.size() && bytes[position] == '#') {
            while (position < bytes.size() && bytes[position] != '\n' && bytes[position] != '\r')
                ++position;
            continue;
        }
        break;
    }
    if (position >= bytes.size() || bytes[position] < '0' || bytes[position] > '9')
        return false;
    value = 0;
    while (position < bytes.size() && bytes[position] >= '0' && bytes[position] <= '9') {
        if (value > 100000)
            return false;
        value = value * 10 + (bytes[position] - '0');
        ++position;
    }
    return true;
}

}  // namespace

PpmReadResult parsePpm(std::vector<std::uint8_t> bytes)
{
    PpmReadResult result;
    if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != '6') {
        result.error = {CodecFault::PpmNotBinary, {}, {}};
        return result;
    }
    std::size_t position = 2;
    long width = 0, height = 0, maxval = 0;
    if (!readHeaderNumber(bytes, position, width) || !readHeaderNumber(bytes, position, height) ||
        !readHeaderNumber(bytes, position, maxval) || position >= bytes.size() || !isPpmSpace(bytes[position])) {
        result.error = {CodecFault::PpmHeaderMalformed, {}, {}};
        return result;
    }
    ++position;  // the single whitespace byte before the pixels
    if (maxval != 255) {
        result.error = {CodecFault::PpmMaxvalNot255, {}, {maxval}};
        return result;
    }
    if (width < 1 || width > 4095 || height < 1 || height > 4095) {
        result.error = {CodecFault::PpmSizeOutOfRange, {}, {width, height}};
        return result;
    }
    const std::size_t pixelBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    if (bytes.size() - position < pixelBytes) {
        result.error = {CodecFault::PpmPixelsTruncated, {}, {}};
        return result;
    }
    result.picture.width = static_cast<int>(width);
    result.picture.height = static_cast<int>(height);
    bytes.resize(position + pixelBytes);
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(position));
    result.picture.rgb = std::move(bytes);
    return result;
}

PpmReadResult readPpmFile(const std::filesystem::path& path)
{
    fileio::ReadOutcome read = fileio::readWholeFile(path, {kMaxPpmFileBytes, true});
    if (read.problem) {
        PpmReadResult result;
        result.error = {CodecFault::PpmUnreadable, fileio::describeFault(*read.problem), {}};
        result.fileProblem = std::move(read.problem);
        return result;
    }
    return parsePpm(std::move(read.bytes));
}

}  // namespace lumvo::codec
