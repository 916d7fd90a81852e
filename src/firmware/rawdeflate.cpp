// zlib's streaming interface with negative window bits, which means a raw
// stream. zlib counts in 32-bit units, so long buffers go in pieces.
#include "firmware/rawdeflate.h"

#include <zlib.h>

#include <algorithm>

namespace lumvo::firmware {

namespace {

// Negative window bits ask zlib for a raw deflate stream, without its header or trailer, with a 32
// KiB window.
constexpr int kRawWindowBits = -15;
constexpr int kMemoryLevel = 8;  // zlib's default
// Pieces of 1 GiB fit zlib's 32-bit counters; pieceOf caps each feed to that size.
constexpr std::size_t kZlibPiece = std::size_t{1} << 30;
constexpr std::size_t kOutputChunk = std::size_t{64} << 10;

uInt pieceOf(std::size_t remaining)
{
    return static_cast<uInt>(std::min(remaining, kZlibPiece));
}

}  // namespace

bool mayStartRawStream(ByteView input)
{
    if (input.empty())
        return false;
    // Bit 0 of the first byte marks the final block; bits 1 and 2 give the block type, and type 3
    // is reserved and never valid.
    const unsigned blockType = (input[0] >> 1) & 3u;
    if (blockType == 3)
        return false;
    // Fixed and dynamic blocks are accepted without further checks; only a stored block carries a
    // check in its first bytes.
    if (blockType != 0)
        return true;
    // A stored block: its length and the complement follow on the next byte.
    if (input.size() < 5)
        return false;
    const unsigned length = input[1] | unsigned{input[2]} << 8;
    const unsigned complement = input[3] | unsigned{input[4]} << 8;
    // Example: length 0x0005 with complement 0xFFFA gives 0xFFFF, so a stream may start here.
    return (length ^ complement) == 0xFFFFu;
}

RawInflation inflateRaw(ByteView input, std::size_t outputLimit, Bytes& output)
{
    z_stream stream{};
    if (inflateInit2(&stream, kRawWindowBits) != Z_OK)
        return {};
    RawInflation result;
    // Inflated bytes are appended after whatever output already holds; on any status but Ended it
    // is cut back to this size.
    const std::size_t start = output.size();
    std::size_t fed = 0;
    for (;;) {
        // Input is handed over in a new piece only once zlib has used up the previous one.
        if (stream.avail_in == 0 && fed < input.size()) {
            stream.next_in = const_cast<Bytef*>(input.data() + fed);  // zlib's API is not const
            stream.avail_in = pieceOf(input.size() - fed);
            fed += stream.avail_in;
        }
        const std::size_t produced = output.size() - start;
        // One byte past the limit tells a longer stream apart.
        const std::size_t room = std::min(kOutputChunk, outputLimit + 1 - produced);
        const std::size_t before = output.size();
        output.resize(before + room);
        stream.next_out = output.data() + before;
        stream.avail_out = static_cast<uInt>(room);
        const int status = inflate(&stream, Z_NO_FLUSH);
        output.resize(output.size() - stream.avail_out);
        if (output.size() - start > outputLimit) {
            result.status = RawInflateStatus::TooLong;
            break;
        }
        if (status == Z_STREAM_END) {
            result.status = RawInflateStatus::Ended;
            // Only the bytes the stream used count, so bytes after its end, such as a module
            // trailer, are not consumed.
            result.consumed = fed - stream.avail_in;
            break;
        }
        const bool inputUsedUp = stream.avail_in == 0 && fed == input.size();
        // Z_BUF_ERROR with all input fed means the stream ends early; any other error ends the
        // loop too, leaving the status as it was.
        if ((status == Z_BUF_ERROR && inputUsedUp) || (status != Z_OK && status != Z_BUF_ERROR))
            break;
    }
    inflateEnd(&stream);
    if (result.status != RawInflateStatus::Ended)
        output.resize(start);
    return result;
}

std::optional<Bytes> deflateRawFixed(ByteView bytes)
{
    z_stream stream{};
    // Z_FIXED makes zlib use fixed Huffman codes only, at the highest compression level.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kRawWindowBits, kMemoryLevel, Z_FIXED) != Z_OK)
        return std::nullopt;
    Bytes packed;
    std::size_t fed = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (stream.avail_in == 0 && fed < bytes.size()) {
            stream.next_in = const_cast<Bytef*>(bytes.data() + fed);
            stream.avail_in = pieceOf(bytes.size() - fed);
            fed += stream.avail_in;
        }
        const std::size_t before = packed.size();
        packed.resize(before + kOutputChunk);
        stream.next_out = packed.data() + before;
        stream.avail_out = static_cast<uInt>(kOutputChunk);
        // Z_FINISH is passed only once all input has been handed over, then repeated with fresh
        // room until Z_STREAM_END; empty input finishes on the first call.
        status = deflate(&stream, fed == bytes.size() ? Z_FINISH : Z_NO_FLUSH);
        packed.resize(packed.size() - stream.avail_out);
        // Z_BUF_ERROR only means no progress this call and is retried; other errors free the
        // stream and give nullopt.
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            deflateEnd(&stream);
            return std::nullopt;
        }
    }
    deflateEnd(&stream);
    return packed;
}

}  // namespace lumvo::firmware
