// The budget model's DC side: the fixed bits of each slice (header, address
// increments, DC differentials), the choice of DC levels at a slope or for
// the fewest bits, and the length of the shortest stream the model can
// write, and each slice's length and error. A DC level is the same at every
// scale, so these bits move only when the levels are chosen again. Slices
// are independent (DC prediction starts again in each), so they are worked
// on all cores.
#include "codec/budgetmodel.h"

#include "codec/blockcost.h"
#include "codec/parallelwork.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace lumvo::codec {
namespace {

constexpr int kMaxDcLevel = 255;
// A DC level one step off the mean moves every one of the 64 samples.
constexpr double kSamplesPerBlock = 64.0;
// The most candidates per block: the nearest level and up to
// BudgetModel::kMaxDcReach either side.
constexpr int kMaxDcCandidates = 2 * BudgetModel::kMaxDcReach + 1;
// DC differentials run from -255 to 255.
constexpr int kLargestDifference = kMaxDcLevel;
constexpr std::size_t kDifferences = 2 * kLargestDifference + 1;

int nearestDcLevel(float mean)
{
    return std::clamp(static_cast<int>(std::lround(mean)), 0, kMaxDcLevel);
}

// The bits of every DC differential, indexed by the difference + 255.
using DifferentialTable = std::array<std::uint8_t, kDifferences>;
const DifferentialTable& differentialBits(bool luminance)
{
    static const auto tables = [] {
        std::array<DifferentialTable, 2> bits{};
        for (int kind = 0; kind < 2; ++kind)
            for (int difference = -kLargestDifference; difference <= kLargestDifference; ++difference)
                bits[static_cast<std::size_t>(kind)][static_cast<std::size_t>(difference + kLargestDifference)] =
                    static_cast<std::uint8_t>(dcDifferentialBits(difference, kind == 1));
        return bits;
    }();
    return tables[luminance ? 1 : 0];
}

// lambda * bits of every DC differential: the same products a pass would
// form one by one.
template <typename Real>
using WeightedTable = std::array<Real, kDifferences>;
template <typename Real>
WeightedTable<Real> weightedBits(bool luminance, double lambda)
{
    WeightedTable<Real> weighted;
    for (std::size_t at = 0; at < kDifferences; ++at)
        weighted[at] = static_cast<Real>(lambda * differentialBits(luminance)[at]);
    return weighted;
}

// For every candidate whose cost from one previous state (reached, plus
// its weighted differential) is less than the best so far: that cost and
// the state. Written so that the compiler vectorises it: no aliasing, a
// minimum, and the state chosen by arithmetic (exact for small whole numbers).
template <typename Real>
void relaxFrom(Real reached, Real previous, const Real* __restrict weighted, int candidates, Real* __restrict best,
               Real* __restrict from)
{
    for (int at = 0; at < candidates; ++at) {
        const Real old = best[at];
        const Real kept = from[at];
        const Real tried = reached + weighted[at];
        const Real better = tried < old ? Real{1} : Real{0};
        best[at] = tried < old ? tried : old;
        from[at] = kept + better * (previous - kept);
    }
}

// What one chain's pass needs besides its blocks, kept between chains.
struct ChainWork {
    struct Step {
        std::array<std::int16_t, kMaxDcCandidates> level;
        std::array<std::uint8_t, kMaxDcCandidates> from;
    };
    std::vector<Step> steps;
    std::vector<std::size_t> members;
};

// Chooses the levels of one chain: per block the nearest level and `reach`
// either side, least squared error + weighted bits over the chain (the
// earliest state among equals, as a sequential scan would pick). Stores
// them in `levels` and returns the bits of their differentials. In float
// (twice the vector lanes) the totals are kept relative to their least, so
// that long chains keep their precision.
template <typename Real>
int chooseChainLevels(const std::vector<float>& means, const std::vector<std::size_t>& members, bool luminance,
                      const WeightedTable<Real>& weightedTable, int reach, ChainWork& work,
                      std::vector<std::int16_t>& levels)
{
    const Real* weighted = weightedTable.data() + kLargestDifference;
    const int candidates = 2 * reach + 1;
    work.steps.resize(members.size());
    std::array<Real, kMaxDcCandidates> total{};
    std::array<Real, kMaxDcCandidates> best{};
    std::array<int, kMaxDcCandidates> level{};
    // The state each candidate comes from, as a Real so that it shares the
    // vector lanes of the costs.
    std::array<Real, kMaxDcCandidates> from{};
    for (std::size_t step = 0; step < members.size(); ++step) {
        const float mean = means[members[step]];
        const int nearest = nearestDcLevel(mean);
        ChainWork::Step& here = work.steps[step];
        for (int candidate = 0; candidate < candidates; ++candidate) {
            const std::size_t at = static_cast<std::size_t>(candidate);
            level[at] = std::clamp(nearest + candidate - reach, 0, kMaxDcLevel);
            here.level[at] = static_cast<std::int16_t>(level[at]);
        }
        if (step == 0) {
            for (std::size_t at = 0; at < static_cast<std::size_t>(candidates); ++at) {
                best[at] = weighted[level[at] - kDcPredictorReset];
                here.from[at] = 0;
            }
        } else {
            std::fill(best.begin(), best.begin() + candidates, static_cast<Real>(INFINITY));
            std::fill(from.begin(), from.begin() + candidates, Real{0});
            const ChainWork::Step& before = work.steps[step - 1];
            // Unclamped candidates are consecutive levels, and so are their
            // differentials from one previous level.
            const bool consecutive = level[static_cast<std::size_t>(candidates - 1)] == level[0] + candidates - 1;
            std::array<Real, kMaxDcCandidates> gathered;
            for (int previous = 0; previous < candidates; ++previous) {
                const int previousLevel = before.level[static_cast<std::size_t>(previous)];
                const Real* costs = weighted + (level[0] - previousLevel);
                if (!consecutive) {
                    for (std::size_t at = 0; at < static_cast<std::size_t>(candidates); ++at)
                        gathered[at] = weighted[level[at] - previousLevel];
                    costs = gathered.data();
                }
                relaxFrom<Real>(total[static_cast<std::size_t>(previous)], static_cast<Real>(previous), costs,
                                candidates, best.data(), from.data());
            }
            for (std::size_t at = 0; at < static_cast<std::size_t>(candidates); ++at)
                here.from[at] = static_cast<std::uint8_t>(from[at]);
        }
        for (std::size_t at = 0; at < static_cast<std::size_t>(candidates); ++at)
            total[at] = best[at] + static_cast<Real>(kSamplesPerBlock * (mean - level[at]) * (mean - level[at]));
        if constexpr (std::is_same_v<Real, float>) {
            const Real least = *std::min_element(total.begin(), total.begin() + candidates);
            for (std::size_t at = 0; at < static_cast<std::size_t>(candidates); ++at)
                total[at] -= least;
        }
    }

    int state = static_cast<int>(std::min_element(total.begin(), total.begin() + candidates) - total.begin());
    const std::uint8_t* bitsOf = differentialBits(luminance).data() + kLargestDifference;
    int bits = 0;
    for (std::size_t step = members.size(); step-- > 0;) {
        const ChainWork::Step& here = work.steps[step];
        const int chosen = here.level[static_cast<std::size_t>(state)];
        levels[members[step]] = static_cast<std::int16_t>(chosen);
        state = here.from[static_cast<std::size_t>(state)];
        const int predictor =
            step == 0 ? kDcPredictorReset : work.steps[step - 1].level[static_cast<std::size_t>(state)];
        bits += bitsOf[chosen - predictor];
    }
    return bits;
}

// A slope so steep that one bit outweighs all the squared error a chain of
// this many blocks can hold (each level within reach + 1/2 of its mean):
// the pass then finds the fewest bits, the least error among equals. Twice
// that error leaves room for the float pass's rounding, which the totals
// kept relative to their least hold far below it.
double fewestBitsSlope(std::size_t blocks, int reach)
{
    const double largestError = kSamplesPerBlock * (reach + 0.5) * (reach + 0.5);
    return 2.0 * largestError * static_cast<double>(blocks) + 1.0;
}

}  // namespace

int BudgetModel::addressBitsOf(const Slice& slice) const
{
    int bits = 0;
    for (int macroblock = slice.first; macroblock < slice.end; ++macroblock) {
        const int increment = macroblock == slice.first ? (macroblock % perPicture_) % columns_ + 1 : 1;
        bits += macroblockAddressIncrementBits(increment);
    }
    return bits;
}

int BudgetModel::fixedBitsOf(const Slice& slice) const
{
    int bits = kSliceHeaderBits + addressBitsOf(slice);
    int predictors[3] = {kDcPredictorReset, kDcPredictorReset, kDcPredictorReset};
    for (int macroblock = slice.first; macroblock < slice.end; ++macroblock) {
        for (int index = 0; index < 6; ++index) {
            const int level = dcLevels_[static_cast<std::size_t>(macroblock) * 6 + static_cast<std::size_t>(index)];
            int& predictor = predictors[index < 4 ? 0 : index - 3];
            bits += dcDifferentialBits(level - predictor, index < 4);
            predictor = level;
        }
    }
    return bits;
}

void BudgetModel::chainMembers(const Slice& slice, int component, std::vector<std::size_t>& members) const
{
    members.clear();
    for (int macroblock = slice.first; macroblock < slice.end; ++macroblock) {
        const std::size_t first = static_cast<std::size_t>(macroblock) * 6;
        if (component == 0)
            for (std::size_t index = 0; index < 4; ++index)
                members.push_back(first + index);
        else
            members.push_back(first + 3 + static_cast<std::size_t>(component));
    }
}

template <typename Real>
void BudgetModel::chooseDcLevelsPerSlice(const std::function<Slopes(int slice)>& slopesOf)
{
    // Every chain on its own (three a slice), then each slice's bits.
    inParallel(3 * static_cast<int>(slices_.size()), [&](int begin, int end) {
        ChainWork work;
        for (int item = begin; item < end; ++item) {
            const int component = item % 3;
            const Slopes slopes = slopesOf(item / 3);
            const bool luminance = component == 0;
            chainMembers(slices_[static_cast<std::size_t>(item / 3)], component, work.members);
            chooseChainLevels<Real>(dcMeans_, work.members, luminance,
                                    weightedBits<Real>(luminance, luminance ? slopes.luma : slopes.chroma), dcReach_,
                                    work, dcLevels_);
        }
    });
    for (Slice& slice : slices_)
        slice.fixedBits = fixedBitsOf(slice);
}

void BudgetModel::chooseDcLevels(double lumaLambda, double chromaLambda)
{
    chooseDcLevelsPerSlice<double>([&](int) { return Slopes{lumaLambda, chromaLambda}; });
}

void BudgetModel::chooseDcLevelsAtSliceSlopes()
{
    // Float: the softened search runs this pass on every try, over many
    // candidates, and its choices need not match any earlier encoder's.
    chooseDcLevelsPerSlice<float>([this](int slice) { return slopes_[static_cast<std::size_t>(slice)]; });
}

std::vector<BudgetModel::SliceOutcome> BudgetModel::sliceOutcomes(const ScaleMap& scales)
{
    std::vector<SliceOutcome> outcomes(slices_.size());
    for (std::size_t index = 0; index < slices_.size(); ++index) {
        const Slice& slice = slices_[index];
        SliceOutcome& outcome = outcomes[index];
        outcome.bytes = bytesOfBits(sliceBits(scales, slice));
        for (int macroblock = slice.first; macroblock < slice.end; ++macroblock) {
            outcome.error += cost(macroblock, scales[static_cast<std::size_t>(macroblock)]).distortion;
            const double chromaWeight = chromaErrorWeight(macroblock);
            for (std::size_t block = 0; block < 6; ++block) {
                const std::size_t at = static_cast<std::size_t>(macroblock) * 6 + block;
                const double offset = dcMeans_[at] - dcLevels_[at];
                outcome.error += kSamplesPerBlock * offset * offset * (block < 4 ? 1.0 : chromaWeight);
            }
        }
    }
    return outcomes;
}

std::vector<int> BudgetModel::fewestBitDcLevels(std::vector<std::int16_t>& levels) const
{
    std::vector<int> chainBits(3 * slices_.size());
    inParallel(static_cast<int>(chainBits.size()), [&](int begin, int end) {
        ChainWork work;
        for (int item = begin; item < end; ++item) {
            const bool luminance = item % 3 == 0;
            chainMembers(slices_[static_cast<std::size_t>(item / 3)], item % 3, work.members);
            chainBits[static_cast<std::size_t>(item)] = chooseChainLevels<float>(
                dcMeans_, work.members, luminance,
                weightedBits<float>(luminance, fewestBitsSlope(work.members.size(), dcReach_)), dcReach_, work, levels);
        }
    });
    std::vector<int> dcBits(slices_.size());
    for (std::size_t item = 0; item < chainBits.size(); ++item)
        dcBits[item / 3] += chainBits[item];
    return dcBits;
}

void BudgetModel::setDcReach(int reach)
{
    dcReach_ = std::clamp(reach, 1, kMaxDcReach);
}

void BudgetModel::chooseFewestDcBits()
{
    fewestBitDcLevels(dcLevels_);
    for (Slice& slice : slices_)
        slice.fixedBits = fixedBitsOf(slice);
}

std::int64_t BudgetModel::floorBytes() const
{
    // Each macroblock: macroblock_type without a scale, and six blocks of a
    // DC differential and end_of_block.
    constexpr int dcOnlyMacroblockBits = kIntraTypeBits + 6 * kEndOfBlockCode.length;
    std::vector<std::int16_t> levels(dcLevels_.size());
    const std::vector<int> dcBits = fewestBitDcLevels(levels);
    std::int64_t bytes = fixedBytes_;
    for (std::size_t index = 0; index < slices_.size(); ++index) {
        const Slice& slice = slices_[index];
        bytes += bytesOfBits(kSliceHeaderBits + addressBitsOf(slice) +
                             static_cast<std::int64_t>(slice.end - slice.first) * dcOnlyMacroblockBits + dcBits[index]);
    }
    return bytes;
}

}  // namespace lumvo::codec
