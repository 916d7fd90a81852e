// lib02L.dll --info FILE: a short text on what the file is, where its
// content ends, whether its checksums hold and where its logo lies.
#pragma once

#include "toolfailure.h"

#include "firmware/firmwareinfo.h"

#include <string>

namespace lumvo::firmware {

// The report's lines, each ending in a newline.
std::string formatFirmwareInfo(const FirmwareInfo& info, std::uint64_t fileLength);

struct InfoOutcome {
    ToolOutcome failure;  // set only when the file cannot be read
    std::string text;     // the report for stdout
};

InfoOutcome runInfo(const std::filesystem::path& file);

}  // namespace lumvo::firmware
