// CRC-32, deflate and inflate through zlib's streaming interface. zlib counts
// in 32-bit units (uInt), so longer buffers are fed in pieces.
#include "firmware/zlibbody.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>

namespace lumvo::firmware {

namespace {

constexpr std::size_t zlibPiece = std::size_t{1} << 30;  // fits in uInt everywhere
constexpr std::size_t outputChunk = std::size_t{64} << 10;

uInt pieceOf(std::size_t remaining)
{
    return static_cast<uInt>(std::min(remaining, zlibPiece));
}

// Owns a z_stream so every exit path ends it.
class InflateStream {
public:
    InflateStream() { ok_ = inflateInit(&stream_) == Z_OK; }
    ~InflateStream()
    {
        if (ok_)
            inflateEnd(&stream_);
    }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;
    bool ok() const { return ok_; }
    z_stream& get() { return stream_; }

private:
    z_stream stream_{};
    bool ok_ = false;
};

class DeflateStream {
public:
    DeflateStream() { ok_ = deflateInit(&stream_, Z_BEST_COMPRESSION) == Z_OK; }
    ~DeflateStream()
    {
        if (ok_)
            deflateEnd(&stream_);
    }
    DeflateStream(const DeflateStream&) = delete;
    DeflateStream& operator=(const DeflateStream&) = delete;
    bool ok() const { return ok_; }
    z_stream& get() { return stream_; }

private:
    z_stream stream_{};
    bool ok_ = false;
};

}  // namespace

std::uint32_t crc32Of(ByteView bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    for (std::size_t at = 0; at < bytes.size();) {
        const uInt piece = pieceOf(bytes.size() - at);
        crc = crc32(crc, bytes.data() + at, piece);
        at += piece;
    }
    return static_cast<std::uint32_t>(crc);
}

std::optional<Bytes> deflateBody(ByteView body)
{
    DeflateStream deflater;
    if (!deflater.ok())
        return std::nullopt;
    z_stream& stream = deflater.get();

    Bytes packed;
    std::size_t consumed = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (stream.avail_in == 0 && consumed < body.size()) {
            stream.next_in = const_cast<Bytef*>(body.data() + consumed);  // zlib's API is not const
            stream.avail_in = pieceOf(body.size() - consumed);
            consumed += stream.avail_in;
        }
        const std::size_t before = packed.size();
        packed.resize(before + outputChunk);
        stream.next_out = packed.data() + before;
        stream.avail_out = static_cast<uInt>(outputChunk);
        const int flush = consumed == body.size() ? Z_FINISH : Z_NO_FLUSH;
        status = deflate(&stream, flush);
        packed.resize(packed.size() - stream.avail_out);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
            return std::nullopt;
    }
    return packed;
}

FirmwareFault inflateAppend(ByteView stored, std::uint64_t expectedLength, Bytes& output)
{
    InflateStream inflater;
    if (!inflater.ok())
        return FirmwareFault::InflateFailed;
    z_stream& stream = inflater.get();
    const std::size_t start = output.size();
    // The header checks already bounded expectedLength (1 GiB, 1032 times the
    // stored length). Reserving it avoids copying the body while it grows;
    // pages are touched only as inflated data arrives.
    output.reserve(start + static_cast<std::size_t>(expectedLength) + 1);
    std::size_t consumed = 0;
    // One byte past the announced length is enough to tell "longer" apart.
    const std::uint64_t outputLimit = expectedLength + 1;
    const auto produced = [&] { return std::uint64_t{output.size() - start}; };

    for (;;) {
        if (stream.avail_in == 0 && consumed < stored.size()) {
            stream.next_in = const_cast<Bytef*>(stored.data() + consumed);
            stream.avail_in = pieceOf(stored.size() - consumed);
            consumed += stream.avail_in;
        }
        const std::size_t before = output.size();
        const std::size_t room =
            static_cast<std::size_t>(std::min<std::uint64_t>(outputChunk, outputLimit - produced()));
        output.resize(before + room);
        stream.next_out = output.data() + before;
        stream.avail_out = static_cast<uInt>(room);
        const int status = inflate(&stream, Z_NO_FLUSH);
        output.resize(output.size() - stream.avail_out);

        if (produced() > expectedLength)
            return FirmwareFault::InflateLengthDisagrees;
        if (status == Z_STREAM_END) {
            // Bytes after the end of the stream are as wrong as a bad stream.
            if (stream.avail_in != 0 || consumed != stored.size())
                return FirmwareFault::InflateFailed;
            return produced() == expectedLength ? FirmwareFault::None : FirmwareFault::InflateLengthDisagrees;
        }
        // Input exhausted before the stream ended means a truncated stream;
        // any other status but progress is a broken one.
        if (status == Z_BUF_ERROR && stream.avail_in == 0 && consumed == stored.size())
            return FirmwareFault::InflateFailed;
        if (status != Z_OK && status != Z_BUF_ERROR)
            return FirmwareFault::InflateFailed;
    }
}

InflateResult inflateBody(ByteView stored, std::uint64_t expectedLength)
{
    InflateResult result;
    result.fault = inflateAppend(stored, expectedLength, result.body);
    if (result.fault != FirmwareFault::None)
        result.body.clear();
    return result;
}

}  // namespace lumvo::firmware
