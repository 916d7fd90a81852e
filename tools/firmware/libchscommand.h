// The command of libchs.dll: store the CRC-32 of a container's body in the
// header field at offset 64 (unpacked form) or 32 (packed form), in place.
#pragma once

#include "toolfailure.h"

#include "firmware/firmwareconvert.h"

namespace lumvo::firmware {

// libchs.dll FILE 64|32. A raw file or a container of the other form is left
// alone and counts as success; a malformed container is left byte for byte.
ToolOutcome runChecksum(const std::filesystem::path& file, ChecksumField field);

}  // namespace lumvo::firmware
