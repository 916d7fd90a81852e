// The result of a firmware tool's work: which file failed and how. The
// commands return it; only main prints it, as one line on stderr.
#pragma once

#include "firmware/firmwarefault.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace lumvo::firmware {

struct ToolFailure {
    // A constructor rather than an aggregate, so that {file, fault} needs no reason.
    ToolFailure(std::filesystem::path failedFile, FirmwareFault failure, std::string why = {})
        : file(std::move(failedFile))
        , fault(failure)
        , reason(std::move(why))
    {}

    std::filesystem::path file;
    FirmwareFault fault = FirmwareFault::None;
    std::string reason;  // why a read or write failed, from lumvo_fileio; may be empty
};

using ToolOutcome = std::optional<ToolFailure>;  // nullopt = success

inline void printFailure(std::string_view tool, const ToolFailure& failure)
{
    std::cerr << tool << ": " << failure.file.string() << ": " << describeFault(failure.fault);
    if (!failure.reason.empty())
        std::cerr << ": " << failure.reason;
    std::cerr << '\n';
}

}  // namespace lumvo::firmware
