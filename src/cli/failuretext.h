// The command line's words for a failure the engine or a job reports.
#pragma once

#include "engine/failure.h"

#include <QString>

namespace lumvo::cli {

// One sentence without a final full stop, naming the path or tool concerned.
QString describeFailure(const Failure& failure);

}  // namespace lumvo::cli
