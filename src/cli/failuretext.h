// The command line's words for a failure the engine or a job reports.
#pragma once

#include "clitext.h"
#include "itemresult.h"

#include "engine/failure.h"

namespace lumvo::cli {

// One sentence without a final full stop, naming the path or tool concerned.
CliText describeFailure(const engine::Failure& failure);

// The failure with its kind and that sentence.
inline ItemFailure itemFailure(const engine::Failure& failure)
{
    return {failure.kind, describeFailure(failure)};
}

}  // namespace lumvo::cli
