// Choosing one quantiser scale per macroblock over a budget model: every
// macroblock at one scale, every macroblock at one slope of error against
// bits (a Viterbi pass), the slope at which the stream just fits, and the
// bytes left over spent where they remove the most error per bit.
#pragma once

#include "codec/budgetmodel.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace lumvo::codec {

inline constexpr int kCoarsestScale = 31;

// Every macroblock at `scale`, or at the next scale at which its levels fit.
ScaleMap uniformScales(BudgetModel& model, int scale);

// The next finer scale a macroblock may take, or 0 when there is none.
int finerScale(BudgetModel& model, int macroblock, int scale, int lowest);

// The scales a macroblock may take: [low, high], and no further than
// `reach` from its scale in `centre` when that is given.
struct ScaleWindow {
    int low = 1;
    int high = kCoarsestScale;
    const ScaleMap* centre = nullptr;
    int reach = 0;
    bool allows(int macroblock, int scale) const
    {
        return centre == nullptr || std::abs(scale - (*centre)[static_cast<std::size_t>(macroblock)]) <= reach;
    }
};

// Each macroblock at the scale in the window that gives the least squared
// error + lambda * bits over its slice, the bits of each change of scale
// included (a Viterbi pass over the macroblocks with one state per scale):
// the allocation in which every macroblock trades bits for error at the same
// rate, which no other allocation of as many bits beats.
ScaleMap equalSlopeScales(BudgetModel& model, double lambda, const ScaleWindow& window);

struct SlopeAllocation {
    ScaleMap scales;
    double lambda = 0;        // the slope the allocation was made at
    bool finestFits = false;  // every macroblock at its finest allowed scale fits
};

// The smallest lambda whose equal-slope allocation in the window fits,
// found by bisection on a log scale to within a tenth of a percent (the
// greedy fill spends what that leaves); nothing when none does. A `hint`
// of where the slope lies narrows the first bracket.
std::optional<SlopeAllocation> fittingEqualSlopeScales(BudgetModel& model, std::int64_t target,
                                                       const ScaleWindow& window, double hint);

// Spends what is left of the target on finer scales, best gain per bit first.
void fillRemainder(BudgetModel& model, ScaleAssignment& assignment, std::int64_t target, int lowest);

}  // namespace lumvo::codec
