// The two commands of lib02L.dll: convert a container (unpack, pack or copy
// a raw image) and wrap a raw image as an unpacked container.
#pragma once

#include "toolfailure.h"

#include <string_view>

namespace lumvo::firmware {

// lib02L.dll 0x70 IN OUT
ToolOutcome runConvert(const std::filesystem::path& input, const std::filesystem::path& output);

// lib02L.dll --wrap RAW OUT [LABEL]; the label is at most 32 bytes.
ToolOutcome runWrap(const std::filesystem::path& rawImage, const std::filesystem::path& output, std::string_view label);

}  // namespace lumvo::firmware
