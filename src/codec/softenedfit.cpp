// The stream's length above the floor falls roughly as a power of the
// slope, so the search interpolates the logarithms within a bracket (each
// try costs a trellis pass over every block and a DC pass over every
// chain), starting from the coarsest scale's own slope. The tries keep
// every macroblock at the coarsest scale: letting them choose finer ones at
// the same slope gave no better pictures at equal bytes. Once a fitting try
// is close to the target or the bracket narrow, each slice takes one end's
// slope or the other's, and the fill spends the rest a macroblock at a time
// on finer scales, where the slopes are gentler.
#include "codec/softenedfit.h"

#include "codec/scaleallocation.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <queue>

namespace lumvo::codec {
namespace {

// The search aims a little under the target, so that a try near it
// fits; it ends at a fitting try this close to the target, at a bracket this
// narrow (a ratio of slopes; mixing its ends slice by slice then costs next
// to nothing) when the mix comes as close, or after this many tries.
constexpr double kAim = 0.997;
constexpr double kCloseEnough = 0.99;
constexpr double kMixableBracket = 1.3;
constexpr int kMostTries = 8;
// The excess over the floor falls about as the slope to this power (0.3 to
// 2 on the benchmark pictures); with one end of the bracket alone, the next
// slope is extrapolated with it, between these factors away.
constexpr double kTypicalPower = 0.5;
constexpr double kLeastPower = 0.2;
constexpr double kMostPower = 3;
constexpr double kLeastStep = 1.5;
constexpr double kLargestStep = 16;
// An interpolated slope stays this share of the bracket (in logarithms)
// away from either end, so that the bracket shrinks on every try.
constexpr double kBracketMargin = 0.1;
// The steepest slope tried: past it no AC level is worth its bits.
constexpr double kSteepestSlope = 1e8;
// The gentlest: below it softening gains nothing that the fill does not.
constexpr double kGentlestShare = 1.0 / 256;
// How many finer scales (each about 6 % gentler) the fill looks through for
// one that changes a macroblock.
constexpr int kFillReach = 4;

struct Try {
    double lambda = 0;  // 0: no try; INFINITY: the floor, every AC level dropped
    std::int64_t bytes = 0;
    std::vector<BudgetModel::SliceOutcome> slices;
};

// The coarsest scale's slopes; a finer scale's fall with the square of the
// scale, so that the fill finds a gentler slope a scale finer.
BudgetModel::Slopes slopesAt(double lambda)
{
    return {lambda, lambda * kSofteningChromaSlope, true};
}

class SlopeTrier {
public:
    explicit SlopeTrier(BudgetModel& model)
        : model_(model)
        , scales_(static_cast<std::size_t>(model.macroblockCount()), kCoarsestScale)
    {}

    // Quantises each slice at its slopes and works out the costs.
    void quantiseAt(const std::vector<BudgetModel::Slopes>& slopes)
    {
        last_ = slopes.front().luma;
        model_.useSliceSlopes(slopes);
        model_.chooseDcLevelsAtSliceSlopes();
        model_.workOut(kCoarsestScale, kCoarsestScale, [](int, int) { return true; });
    }

    Try tryAt(double lambda)
    {
        quantiseAt(std::vector<BudgetModel::Slopes>(static_cast<std::size_t>(model_.sliceCount()), slopesAt(lambda)));
        ++tries_;
        return {lambda, model_.streamBytes(scales_), model_.sliceOutcomes(scales_)};
    }

    const ScaleMap& scales() const { return scales_; }
    int tries() const { return tries_; }
    double lastLambda() const { return last_; }

private:
    BudgetModel& model_;
    ScaleMap scales_;  // every macroblock at the coarsest scale
    double last_ = 0;  // the slope of the first slice last quantised at
    int tries_ = 0;
};

// Each slice at the fitting try's slope or the longer try's (slices are
// coded independently), the longer one where it removes the most error per
// byte, as long as the stream fits: a stream between the two tries'.
struct Mix {
    std::vector<BudgetModel::Slopes> slopes;
    std::int64_t bytes = 0;
};

Mix mixed(const Try& fits, const Try& tooLong, std::int64_t target)
{
    struct Switch {
        double gainPerByte;
        std::size_t slice;
        std::int64_t bytes;
    };
    std::vector<Switch> switches;
    for (std::size_t slice = 0; slice < fits.slices.size(); ++slice) {
        const std::int64_t bytes = tooLong.slices[slice].bytes - fits.slices[slice].bytes;
        const double gain = fits.slices[slice].error - tooLong.slices[slice].error;
        if (gain > 0)
            switches.push_back({bytes <= 0 ? INFINITY : gain / static_cast<double>(bytes), slice, bytes});
    }
    std::stable_sort(switches.begin(), switches.end(),
                     [](const Switch& a, const Switch& b) { return a.gainPerByte > b.gainPerByte; });
    Mix mix{std::vector<BudgetModel::Slopes>(fits.slices.size(), slopesAt(fits.lambda)), fits.bytes};
    for (const Switch& change : switches)
        if (mix.bytes + change.bytes <= target) {
            mix.bytes += change.bytes;
            mix.slopes[change.slice] = slopesAt(tooLong.lambda);
        }
    return mix;
}

}  // namespace

void prepareSoftening(BudgetModel& model)
{
    model.setDcReach(kSofteningDcReach);
}

ScaleMap softenedScales(BudgetModel& model, std::int64_t target, std::int64_t floor, double gentlest)
{
    SlopeTrier trier(model);
    const auto logExcess = [floor](std::int64_t bytes) {
        return std::log(std::max(0.5, static_cast<double>(bytes - floor)));
    };
    const double wanted = logExcess(static_cast<std::int64_t>(kAim * static_cast<double>(target)));

    // The bracket: the longest fitting try (at first the floor itself, at
    // an endless slope) and the shortest one too long (none yet).
    Try fits{INFINITY, floor, {}};
    Try tooLong;
    Try before;  // the try before the last, for the power the excess falls with
    Try last;
    // How much of its distance from the target each end counts for in the
    // interpolation: halved for an end kept twice in a row, so that tries
    // landing on one side do not creep towards the target (Illinois).
    double longWeight = 1;
    double fitWeight = 1;
    int lastSide = 0;  // +1: the last try was too long, -1: it fitted
    double next = std::log(gentlest);
    while (trier.tries() < kMostTries) {
        Try tried = trier.tryAt(std::exp(next));
        const int side = tried.bytes <= target ? -1 : 1;
        before = std::move(last);
        last = tried;
        if (side < 0) {
            fits = std::move(tried);
            fitWeight = 1;
            longWeight = lastSide < 0 ? longWeight / 2 : 1;
        } else {
            tooLong = std::move(tried);
            longWeight = 1;
            fitWeight = lastSide > 0 ? fitWeight / 2 : 1;
        }
        lastSide = side;
        if (fits.bytes >= kCloseEnough * static_cast<double>(target))
            break;
        // A narrow bracket whose ends, mixed slice by slice, come close
        // enough (with few slices they may not).
        if (tooLong.lambda > 0 && !fits.slices.empty() && fits.lambda / tooLong.lambda <= kMixableBracket &&
            mixed(fits, tooLong, target).bytes >= kCloseEnough * static_cast<double>(target))
            break;

        // The power the excess falls with, from the last two tries when they
        // tell it, else a typical one.
        double power = kTypicalPower;
        if (before.lambda > 0 && before.bytes != last.bytes && before.bytes > floor && last.bytes > floor)
            power = std::clamp((logExcess(before.bytes) - logExcess(last.bytes)) /
                                   (std::log(last.lambda) - std::log(before.lambda)),
                               kLeastPower, kMostPower);
        if (tooLong.lambda <= 0) {
            // Everything tried fits: a gentler slope, unless it is gentle enough.
            const double gentle = std::log(fits.lambda);
            if (fits.lambda <= gentlest * kGentlestShare)
                break;
            next = std::clamp(gentle - (wanted - logExcess(fits.bytes)) / power, gentle - std::log(kLargestStep),
                              gentle - std::log(kLeastStep));
        } else if (std::isinf(fits.lambda)) {
            // Only the floor fits: a steeper slope, a bounded step at a time,
            // unless the steepest is too long already.
            const double gentle = std::log(tooLong.lambda);
            const double steepest = std::min(gentle + std::log(kLargestStep), std::log(kSteepestSlope));
            if (gentle + std::log(kLeastStep) > steepest)
                break;
            next = std::clamp(gentle + (logExcess(tooLong.bytes) - wanted) / power, gentle + std::log(kLeastStep),
                              steepest);
        } else {
            // Both ends tell how the excess falls: interpolate.
            const double gentle = std::log(tooLong.lambda);
            const double steep = std::log(fits.lambda);
            const double longer = longWeight * (logExcess(tooLong.bytes) - wanted);
            const double shorter = fitWeight * (wanted - logExcess(fits.bytes));
            const double share = longer + shorter > 0
                                     ? std::clamp(longer / (longer + shorter), kBracketMargin, 1 - kBracketMargin)
                                     : 0.5;
            next = gentle + share * (steep - gentle);
        }
    }
    if (fits.slices.empty()) {
        model.dropEveryAcLevel();
        model.chooseFewestDcBits();
        return trier.scales();
    }
    if (tooLong.slices.empty()) {
        if (trier.lastLambda() != fits.lambda)
            trier.quantiseAt(
                std::vector<BudgetModel::Slopes>(static_cast<std::size_t>(model.sliceCount()), slopesAt(fits.lambda)));
        return trier.scales();
    }
    trier.quantiseAt(mixed(fits, tooLong, target).slopes);
    return trier.scales();
}

void fillSoftened(BudgetModel& model, ScaleAssignment& assignment, std::int64_t target, int lowest)
{
    struct Refinement {
        double gainPerBit;  // squared error removed per bit spent
        int macroblock;
        int scale;
        bool operator<(const Refinement& other) const { return gainPerBit < other.gainPerBit; }
    };
    // The next finer scale that removes error: one that changes nothing is
    // passed over (up to kFillReach of them), since blocks alike change
    // together at some slope, and a little gentler one brings their bits back.
    const auto refinementBelow = [&](int macroblock, int scale) -> std::optional<Refinement> {
        const ScaleCost& now = model.cost(macroblock, scale);
        for (int finer = scale - 1; finer >= std::max(lowest, scale - kFillReach); --finer) {
            const ScaleCost& candidate = model.cost(macroblock, finer);
            const double gain = static_cast<double>(now.distortion) - candidate.distortion;
            const int bits = candidate.bits - now.bits;
            if (candidate.allowed && gain > 0)
                return Refinement{bits <= 0 ? 1e30 + gain : gain / bits, macroblock, finer};
        }
        return std::nullopt;
    };
    model.workOut(std::max(lowest, kCoarsestScale - kFillReach), kCoarsestScale - 1, [](int, int) { return true; });
    std::priority_queue<Refinement> candidates;
    for (int macroblock = 0; macroblock < model.macroblockCount(); ++macroblock)
        if (const auto refinement =
                refinementBelow(macroblock, assignment.scales()[static_cast<std::size_t>(macroblock)]))
            candidates.push(*refinement);
    while (!candidates.empty()) {
        const Refinement best = candidates.top();
        candidates.pop();
        if (assignment.bytesIf(best.macroblock, best.scale) > target)
            continue;
        assignment.set(best.macroblock, best.scale);
        if (const auto refinement = refinementBelow(best.macroblock, best.scale))
            candidates.push(*refinement);
    }
}

}  // namespace lumvo::codec
