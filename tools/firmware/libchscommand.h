// The command of libchs.dll: store the CRC-32 of a container's body in the
// header field at offset 64 (unpacked form) or 32 (packed form), or the inner
// (64) or outer (32) sum of an 8202-family image, in place.
#pragma once

#include "toolfailure.h"

#include "firmware/firmwareconvert.h"

namespace lumvo::firmware {

struct ChecksumOutcome {
    ToolOutcome failure;
    bool unrecognised = false;  // neither our container nor an 8202-family image: left alone
};

// libchs.dll FILE 64|32. A raw file or a file of the other form is left
// alone and counts as success; a malformed container or an 8202-family image
// that does not check out is left byte for byte.
ChecksumOutcome runChecksum(const std::filesystem::path& file, ChecksumField field);

}  // namespace lumvo::firmware
