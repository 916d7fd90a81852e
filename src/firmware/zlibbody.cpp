// CRC-32, deflate and inflate through zlib's streaming interface. zlib counts
// in 32-bit units (uInt), so longer buffers are fed in pieces.
//
// Level 9 deflates a few tens of megabytes a second, so a long body is
// deflated in parts of 1 MiB side by side, the way parallel gzip tools do:
// each part is a raw deflate stream primed with the 32 KiB before it (so
// matches still reach back across the seam) and ended on a byte boundary
// with an empty stored block, the last one with the final block; the parts
// follow one zlib header and end with the Adler-32 of the whole body. That
// is one ordinary zlib stream, the same bytes whatever the number of
// threads, and for a body of one part the same bytes as one deflate call.
#include "firmware/zlibbody.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <thread>
#include <vector>

namespace lumvo::firmware {

namespace {

constexpr std::size_t kZlibPiece = std::size_t{1} << 30;  // fits in uInt everywhere
constexpr std::size_t kOutputChunk = std::size_t{64} << 10;

uInt pieceOf(std::size_t remaining)
{
    return static_cast<uInt>(std::min(remaining, kZlibPiece));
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

constexpr std::size_t kDeflatePart = std::size_t{1} << 20;
constexpr std::size_t kDeflateWindow = std::size_t{1} << 15;
constexpr int kWindowBits = 15;
constexpr int kMemoryLevel = 8;  // zlib's default, as deflateInit uses
// The zlib header of a level-9 stream with a 32 KiB window and no preset
// dictionary, as deflateInit writes it.
constexpr std::array<std::uint8_t, 2> kZlibHeader{0x78, 0xDA};

// A raw deflate stream (no zlib header or trailer).
class DeflateStream {
public:
    DeflateStream()
    {
        ok_ = deflateInit2(&stream_, Z_BEST_COMPRESSION, Z_DEFLATED, -kWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) ==
              Z_OK;
    }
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

namespace {

// One part of the body, [from, to), as raw deflate data primed with what
// lies before it; ended on a byte boundary, or with the final block.
std::optional<Bytes> deflatePartOf(ByteView body, std::size_t from, std::size_t to)
{
    DeflateStream deflater;
    if (!deflater.ok())
        return std::nullopt;
    z_stream& stream = deflater.get();
    const std::size_t primed = std::min(from, kDeflateWindow);
    if (primed > 0 && deflateSetDictionary(&stream, body.data() + from - primed, static_cast<uInt>(primed)) != Z_OK)
        return std::nullopt;
    const bool last = to == body.size();

    Bytes packed;
    std::size_t consumed = from;
    for (;;) {
        if (stream.avail_in == 0 && consumed < to) {
            stream.next_in = const_cast<Bytef*>(body.data() + consumed);  // zlib's API is not const
            stream.avail_in = pieceOf(to - consumed);
            consumed += stream.avail_in;
        }
        const std::size_t before = packed.size();
        packed.resize(before + kOutputChunk);
        stream.next_out = packed.data() + before;
        stream.avail_out = static_cast<uInt>(kOutputChunk);
        const bool allIn = consumed == to;
        const int status = deflate(&stream, allIn ? (last ? Z_FINISH : Z_SYNC_FLUSH) : Z_NO_FLUSH);
        packed.resize(packed.size() - stream.avail_out);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
            return std::nullopt;
        // Finished: the final block written, or the flush complete with
        // room to spare in the output.
        if (status == Z_STREAM_END || (allIn && !last && stream.avail_in == 0 && stream.avail_out != 0))
            return packed;
    }
}

}  // namespace

std::optional<Bytes> deflateBody(ByteView body)
{
    const std::size_t partCount = std::max<std::size_t>(1, (body.size() + kDeflatePart - 1) / kDeflatePart);
    std::vector<std::optional<Bytes>> parts(partCount);
    std::vector<uLong> checksums(partCount);
    const auto deflateParts = [&](std::size_t first, std::size_t step) {
        for (std::size_t part = first; part < partCount; part += step) {
            const std::size_t from = part * kDeflatePart;
            const std::size_t to = std::min(body.size(), from + kDeflatePart);
            parts[part] = deflatePartOf(body, from, to);
            checksums[part] = adler32(adler32(0L, Z_NULL, 0), body.data() + from, static_cast<uInt>(to - from));
        }
    };
    const std::size_t workers = std::min<std::size_t>(partCount, std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> helpers;
    for (std::size_t worker = 1; worker < workers; ++worker)
        helpers.emplace_back(deflateParts, worker, workers);
    deflateParts(0, workers);
    for (std::thread& helper : helpers)
        helper.join();

    Bytes packed(kZlibHeader.begin(), kZlibHeader.end());
    uLong checksum = adler32(0L, Z_NULL, 0);
    for (std::size_t part = 0; part < partCount; ++part) {
        if (!parts[part])
            return std::nullopt;
        packed.insert(packed.end(), parts[part]->begin(), parts[part]->end());
        const std::size_t length = std::min(body.size(), (part + 1) * kDeflatePart) - part * kDeflatePart;
        checksum = adler32_combine(checksum, checksums[part], static_cast<z_off_t>(length));
    }
    for (int shift = 24; shift >= 0; shift -= 8)
        packed.push_back(static_cast<std::uint8_t>(checksum >> shift));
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
            static_cast<std::size_t>(std::min<std::uint64_t>(kOutputChunk, outputLimit - produced()));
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
