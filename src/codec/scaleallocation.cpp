// The Viterbi pass keeps, for each macroblock and scale, the scale it came
// from; the bisection and the greedy fill ask the model for exact lengths
// only, so whatever they choose is what the writer will spend.
#include "codec/scaleallocation.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace lumvo::codec {
namespace {

// Ordered by gainPerBit so that std::priority_queue hands out the largest gain per bit first.
struct Refinement {
    double gainPerBit;  // squared error removed per bit spent
    int macroblock;
    int scale;
    bool operator<(const Refinement& other) const { return gainPerBit < other.gainPerBit; }
};

// Removing 400 of error for 20 more bits gives 20; a step that costs no bits or saves some gets a
// value past 1e30, so it comes out ahead of every priced step.
Refinement refinementOf(BudgetModel& model, int macroblock, int from, int to)
{
    const ScaleCost& now = model.cost(macroblock, from);
    const ScaleCost& finer = model.cost(macroblock, to);
    const double gain = static_cast<double>(now.distortion) - finer.distortion;
    const int bits = finer.bits - now.bits;
    return {bits <= 0 ? 1e30 + gain : gain / bits, macroblock, to};
}

}  // namespace

// Each macroblock gets `scale`, or the nearest coarser allowed one, stopping at kCoarsestScale
// even if that one is not allowed.
ScaleMap uniformScales(BudgetModel& model, int scale)
{
    ScaleMap scales(static_cast<std::size_t>(model.macroblockCount()));
    for (int macroblock = 0; macroblock < model.macroblockCount(); ++macroblock) {
        int chosen = scale;
        while (chosen < kCoarsestScale && !model.cost(macroblock, chosen).allowed)
            ++chosen;
        scales[static_cast<std::size_t>(macroblock)] = static_cast<std::uint8_t>(chosen);
    }
    return scales;
}

// Returns 0 when no allowed scale lies in [lowest, scale); callers test it as false, which works
// since valid scales start at 1.
int finerScale(BudgetModel& model, int macroblock, int scale, int lowest)
{
    for (int finer = scale - 1; finer >= lowest; --finer)
        if (model.cost(macroblock, finer).allowed)
            return finer;
    return 0;
}

// Minimises distortion + lambda * bits within each slice, each scale change costing lambda *
// kScaleChangeBits. State s stands for scale low + s; `from` keeps, per macroblock and state, the
// state of the macroblock before it in one byte, so the window may span at most 256 scales.
ScaleMap equalSlopeScales(BudgetModel& model, double lambda, const ScaleWindow& window)
{
    const int low = window.low;
    const int high = window.high;
    const int count = model.macroblockCount();
    const int states = high - low + 1;
    ScaleMap scales(static_cast<std::size_t>(count));
    std::vector<double> total(static_cast<std::size_t>(states));
    std::vector<double> next(static_cast<std::size_t>(states));
    std::vector<std::uint8_t> from(static_cast<std::size_t>(count) * static_cast<std::size_t>(states));
    const double changeCost = lambda * BudgetModel::kScaleChangeBits;
    constexpr double refused = 1e300;

    int sliceStart = 0;
    for (int macroblock = 0; macroblock <= count; ++macroblock) {
        // A slice ends where the next starts or after the last macroblock; its path is then traced
        // back from the cheapest total, which at this point holds the sums of the slice's last
        // macroblock.
        if (macroblock == count || (macroblock > 0 && model.startsSlice(macroblock))) {
            // Trace the finished slice back from its best end.
            int state = static_cast<int>(std::min_element(total.begin(), total.end()) - total.begin());
            for (int back = macroblock - 1; back >= sliceStart; --back) {
                scales[static_cast<std::size_t>(back)] = static_cast<std::uint8_t>(low + state);
                state = from[static_cast<std::size_t>(back) * states + static_cast<std::size_t>(state)];
            }
            sliceStart = macroblock;
            if (macroblock == count)
                break;
        }
        // The cheapest way in: stay at the scale or change from the best.
        const bool first = macroblock == sliceStart;
        // A change costs the same from any scale, so the cheapest entry with a change always
        // leaves from the single best previous state; one lookup replaces a loop over all states.
        const int bestBefore =
            first ? 0 : static_cast<int>(std::min_element(total.begin(), total.end()) - total.begin());
        for (int state = 0; state < states; ++state) {
            double own = refused;
            if (window.allows(macroblock, low + state)) {
                const ScaleCost& cost = model.cost(macroblock, low + state);
                // The coarsest scale is kept even when the model does not allow it, so wherever
                // the window allows that scale a slice has a finite path.
                if (cost.allowed || low + state == kCoarsestScale)
                    own = cost.distortion + lambda * cost.bits;
            }
            int previous = state;
            double entry = 0;
            // The slice's first macroblock starts from 0 with itself as predecessor, so the
            // traceback stops there and slices never share a path.
            if (!first) {
                entry = total[static_cast<std::size_t>(state)];
                if (total[static_cast<std::size_t>(bestBefore)] + changeCost < entry) {
                    entry = total[static_cast<std::size_t>(bestBefore)] + changeCost;
                    previous = bestBefore;
                }
            }
            next[static_cast<std::size_t>(state)] = entry + own;
            from[static_cast<std::size_t>(macroblock) * states + static_cast<std::size_t>(state)] =
                static_cast<std::uint8_t>(previous);
        }
        std::swap(total, next);
    }
    return scales;
}

std::optional<SlopeAllocation> fittingEqualSlopeScales(BudgetModel& model, std::int64_t target,
                                                       const ScaleWindow& window, double hint)
{
    constexpr double smallestSlope = 1e-3;
    constexpr double largestSlope = 1e5;
    constexpr double hintBracket = 4;
    constexpr double precision = 1.001;
    // Hands the model the window's range and test before any allocation is tried.
    model.workOut(window.low, window.high, [&](int macroblock, int scale) { return window.allows(macroblock, scale); });
    const auto allocate = [&](double lambda) {
        ScaleMap scales = equalSlopeScales(model, lambda, window);
        const bool fits = model.streamBytes(scales) <= target;
        return std::pair{SlopeAllocation{std::move(scales), lambda, false}, fits};
    };

    // If even the smallest slope fits, that finest allocation is returned at once, flagged
    // finestFits.
    if (auto [finest, fits] = allocate(smallestSlope); fits) {
        finest.finestFits = true;
        return finest;
    }
    double fine = smallestSlope;  // too many bytes
    double coarse = largestSlope;
    std::optional<SlopeAllocation> best;
    // A usable hint narrows the search: with hint 10, 2.5 is tried, then 40; if only 40 fits,
    // bisection runs over [2.5, 40] in about 12 passes instead of about 15 over [0.001, 100000].
    if (hint > smallestSlope * hintBracket && hint < largestSlope / hintBracket) {
        if (auto [below, fits] = allocate(hint / hintBracket); fits) {
            coarse = below.lambda;
            best = std::move(below);
        } else if (auto [above, aboveFits] = allocate(hint * hintBracket); aboveFits) {
            fine = below.lambda;
            coarse = above.lambda;
            best = std::move(above);
        } else {
            fine = above.lambda;
        }
    }
    // Without a fitting allocation yet, the largest slope must fit or there is none to return.
    if (!best) {
        auto [coarsest, fits] = allocate(largestSlope);
        if (!fits)
            return std::nullopt;
        best = std::move(coarsest);
    }
    // Bisects in log space, `fine` always too many bytes and `coarse` fitting, until they are
    // within 0.1% of each other; best always holds the allocation made at coarse.
    while (coarse / fine > precision) {
        const double middle = std::sqrt(fine * coarse);
        if (auto [tried, fits] = allocate(middle); fits) {
            coarse = middle;
            best = std::move(tried);
        } else {
            fine = middle;
        }
    }
    return best;
}

// Greedy: starting from the given scales, repeatedly makes the macroblock with the best gain per
// bit one allowed scale finer, down to `lowest`, while the stream stays within target.
void fillRemainder(BudgetModel& model, ScaleAssignment& assignment, std::int64_t target, int lowest)
{
    std::priority_queue<Refinement> candidates;
    for (int macroblock = 0; macroblock < model.macroblockCount(); ++macroblock) {
        const int scale = assignment.scales()[static_cast<std::size_t>(macroblock)];
        if (const int finer = finerScale(model, macroblock, scale, lowest))
            candidates.push(refinementOf(model, macroblock, scale, finer));
    }
    while (!candidates.empty()) {
        const Refinement best = candidates.top();
        candidates.pop();
        // A step that would overshoot is dropped and its macroblock is not offered a finer scale
        // again; a priced step that removes no error is dropped too.
        if (best.gainPerBit <= 0 || assignment.bytesIf(best.macroblock, best.scale) > target)
            continue;
        assignment.set(best.macroblock, best.scale);
        // After a step is taken, the next finer allowed scale of the same macroblock is queued, so
        // refinement proceeds one scale at a time.
        if (const int finer = finerScale(model, best.macroblock, best.scale, lowest))
            candidates.push(refinementOf(model, best.macroblock, best.scale, finer));
    }
}

}  // namespace lumvo::codec
