// The command line's words for a failure the engine or a job reports.
#pragma once

#include "clitext.h"

#include "engine/failure.h"

namespace lumvo::cli {

// One sentence without a final full stop, naming the path or tool concerned.
CliText describeFailure(const Failure& failure);

}  // namespace lumvo::cli
