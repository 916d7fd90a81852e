// zlib services for container bodies: CRC-32, deflate at level 9, and an
// inflate that must yield exactly the announced number of bytes.
#pragma once

#include "firmware/containerheader.h"

#include <cstdint>
#include <optional>

namespace lumvo::firmware {

// zlib's CRC-32 of the bytes (any length; fed to zlib in pieces it can take).
std::uint32_t crc32Of(ByteView bytes);

// The bytes as one zlib stream, compression level 9, deflated in parts of
// 1 MiB on all cores; nullopt if zlib fails.
std::optional<Bytes> deflateBody(ByteView body);

struct InflateResult {
    FirmwareFault fault = FirmwareFault::None;
    Bytes body;
};

// Inflates one zlib stream that must fill exactly expectedLength bytes and
// use up the whole input. The caller bounds expectedLength first (readHeader
// does); the output never grows past it plus one byte, which is how a longer
// stream is told apart.
InflateResult inflateBody(ByteView stored, std::uint64_t expectedLength);

// The same, appending the inflated bytes to output (so a header can sit in
// front without copying the body). On a fault output holds partial data.
FirmwareFault inflateAppend(ByteView stored, std::uint64_t expectedLength, Bytes& output);

}  // namespace lumvo::firmware
