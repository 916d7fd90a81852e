// Fitting a logo that sits inside a deflated module of the firmware: the
// stream must fit the old logo's bytes, and the module, deflated again with
// it, must fit the module's stored room, so that every offset of the image
// stays. The encoder is asked for smaller byte budgets until the module fits:
// first stepping down by what the module overflowed, then aiming between the
// longest stream that fitted and the shortest that did not, where the
// module's size, growing about in step, just meets its room.
#pragma once

#include "engine/fittingpolicy.h"

#include <functional>

namespace lumvo::jobs {

// The bytes a stream would make its module overflow by; zero or less (the
// room to spare, negated) when it fits.
using ModuleOverflow = std::function<qsizetype(const QByteArray& stream)>;

// Starts from `first`, a stream that fits `room` but overflows its module,
// and returns the best stream whose module fits, with the trials added; or
// TooLarge when the encoder cannot make a stream small enough. base carries
// the picture's size and header keys; minimum is the smallest scale less one.
engine::LogoFitOutcome fitCompressedRoom(engine::TrialEncoder& encoder, const engine::TrialRequest& base, int minimum,
                                         engine::LogoFitOutcome first, const ModuleOverflow& overflow);

}  // namespace lumvo::jobs
