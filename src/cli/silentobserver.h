// A job observer for items that run on worker threads: the command line shows
// an item's outcome once it is finished, so no call is needed while it runs.
#pragma once

#include "jobs/jobobserver.h"

namespace lumvo::cli {

template <typename Outcome>
class SilentObserver : public lumvo::jobs::JobObserver<Outcome> {};

}  // namespace lumvo::cli
