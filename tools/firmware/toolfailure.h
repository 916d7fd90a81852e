// The result of a firmware tool's work: which file failed and how. The
// commands return it; only main prints it, as one line on stderr.
#pragma once

#include "firmware/firmwarefault.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>

namespace lumvo::firmware {

struct ToolFailure {
    std::filesystem::path file;
    FirmwareFault fault = FirmwareFault::None;
};

using ToolOutcome = std::optional<ToolFailure>;  // nullopt = success

inline void printFailure(std::string_view tool, const ToolFailure& failure)
{
    std::cerr << tool << ": " << failure.file.string() << ": " << describeFault(failure.fault) << '\n';
}

}  // namespace lumvo::firmware
