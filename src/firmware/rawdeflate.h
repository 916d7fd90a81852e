// Raw DEFLATE streams (no zlib or gzip header), as the 8202-family modules
// store them: an inflate that stops at the stream's end and says how many
// input bytes the stream took, and the deflate of the players' own writer.
#pragma once

#include "firmware/containerheader.h"

#include <cstddef>
#include <optional>

namespace lumvo::firmware {

enum class RawInflateStatus {
    Ended,    // the stream ended inside the input
    Broken,   // not a DEFLATE stream, or cut off by the input's end
    TooLong,  // the stream would inflate to more than the limit
};

struct RawInflation {
    RawInflateStatus status = RawInflateStatus::Broken;
    std::size_t consumed = 0;  // input bytes the stream took, when it ended
};

// Inflates the stream at the start of input, appending at most outputLimit
// bytes to output; the bytes after the stream's end are not looked at.
RawInflation inflateRaw(ByteView input, std::size_t outputLimit, Bytes& output);

// A cheap first test of a stream's first bytes: false when no DEFLATE stream
// can start there (a reserved block type, or a stored block whose length and
// its complement disagree).
bool mayStartRawStream(ByteView input);

// The bytes as one raw DEFLATE stream at level 9 with fixed Huffman codes
// only and a 32 KiB window: what the players' firmware writer produces.
std::optional<Bytes> deflateRawFixed(ByteView bytes);

}  // namespace lumvo::firmware
