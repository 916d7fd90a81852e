// verify ORIGINAL NEW: the new firmware differs from the original only in
// the logo, its checksums hold and its logo decodes (firmwarecheck.h).
#pragma once

#include "options.h"

namespace lumvo::cli {

int runVerifyCommand(const VerifyOptions& verify, const CommonOptions& options);

}  // namespace lumvo::cli
