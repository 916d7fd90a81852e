// info FIRMWARE…: each firmware's format, whether its checksums hold, and
// its logo's place, length and header facts.
#pragma once

#include "options.h"

namespace lumvo::cli {

int runInfoCommand(const InfoOptions& info, const CommonOptions& options);

}  // namespace lumvo::cli
