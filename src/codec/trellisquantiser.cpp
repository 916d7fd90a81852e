// States are "the last nonzero level so far is at scan position j". Going
// from j to a new nonzero level at i costs the error of zeroing the
// positions between, the new level's error and its code for run i - j - 1.
// A state whose cost, with every later position zeroed, is already no
// better than that of a later state is dropped: runs from it are longer,
// and longer runs seldom have shorter codes (the pruning other trellis
// quantisers use too).
#include "codec/trellisquantiser.h"

#include "codec/blockcost.h"
#include "codec/mpeg1tables.h"

#include <algorithm>
#include <cmath>

namespace lumvo::codec {
namespace {

// 8 / W for each scan position: level = magnitude * 8 / (scale * W).
constexpr std::array<float, 64> buildInverseWeights()
{
    std::array<float, 64> inverse{};
    for (std::size_t position = 1; position < 64; ++position)
        inverse[position] = 8.0f / static_cast<float>(kDefaultIntraMatrix[kZigzagScan[position]]);
    return inverse;
}
constexpr std::array<float, 64> kInverseWeights = buildInverseWeights();

// runLevelBits for every run and level magnitude the trellis can try, as one
// flat table: it is asked for in the trellis's innermost loop.
using RunLevelBitTable = std::array<std::array<std::uint8_t, kMaxAcLevel + 1>, 64>;
constexpr RunLevelBitTable buildRunLevelBitTable()
{
    RunLevelBitTable table{};
    for (int run = 0; run < 64; ++run)
        for (int level = 1; level <= kMaxAcLevel; ++level)
            table[static_cast<std::size_t>(run)][static_cast<std::size_t>(level)] =
                static_cast<std::uint8_t>(runLevelBits(run, level));
    return table;
}
constexpr RunLevelBitTable kRunLevelBitTable = buildRunLevelBitTable();

// The last scan position whose level (at 1 / toLevel) reaches `smallest`,
// or 0: largestFrom never grows along the scan, so a bisection finds it.
int lastNonZeroCandidate(const ScannedBlock& block, float toLevel, float smallest)
{
    const auto roundsToNonZero = [&](int position) {
        return block.largestFrom[static_cast<std::size_t>(position)] * toLevel >= smallest;
    };
    if (!roundsToNonZero(1))
        return 0;
    int low = 1;    // rounds to nonzero
    int high = 64;  // past the end
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        if (roundsToNonZero(middle))
            low = middle;
        else
            high = middle;
    }
    return low;
}

}  // namespace

void scanBlock(const SampleBlock& transformed, ScannedBlock& scanned)
{
    scanned.dcLevel = intraDcLevel(transformed);
    scanned.negative = 0;
    scanned.magnitude[0] = 0;
    scanned.zeroedError[0] = 0;
    for (int position = 1; position < 64; ++position) {
        const std::size_t at = static_cast<std::size_t>(position);
        const float value = orthonormalCoefficient(transformed, kZigzagScan[at]);
        const float magnitude = std::fabs(value);
        scanned.magnitude[at] = magnitude;
        scanned.zeroedError[at] = scanned.zeroedError[at - 1] + magnitude * magnitude;
        if (value < 0)
            scanned.negative |= std::uint64_t{1} << position;
    }
    float largest = 0;
    for (std::size_t position = 63; position > 0; --position) {
        largest = std::max(largest, scanned.magnitude[position] * kInverseWeights[position]);
        scanned.largestFrom[position] = largest;
    }
    scanned.largestFrom[0] = largest;
}

float trellisLambda(int quantiserScale, float strength)
{
    return strength * static_cast<float>(quantiserScale * quantiserScale);
}

TrellisOutcome trellisQuantise(const ScannedBlock& block, int quantiserScale, float lambda, QuantisedBlock* levels)
{
    TrellisOutcome outcome;
    const float toLevel = 1.0f / static_cast<float>(quantiserScale);

    // cost[j]: best cost of positions 1..j with a nonzero level at j (j = 0:
    // the start); bits[j] and error[j] split it; from[j] and chosen[j]
    // rebuild the path. zeroed[p]: error of zeroing positions 1..p.
    const std::array<float, 64>& zeroed = block.zeroedError;
    std::array<float, 64> cost, error;
    std::array<int, 64> bits;
    std::array<std::uint8_t, 64> from, survivors;
    std::array<std::int16_t, 64> chosen;
    cost[0] = error[0] = 0;
    bits[0] = 0;
    int survivorCount = 1;
    survivors[0] = 0;

    // The decoder's reconstructions are rounded down and made odd towards
    // zero, so they may lie up to two below level * scale * weight / 8:
    // level 1 can be nearer than zero from half a level less half a level
    // per scale (weights are 16 and more), and the level above the rounded
    // one nearer than that one. Past the last position that may take a
    // nonzero level nothing is decided: the block ends with everything
    // after it zeroed.
    const float smallestNonZero = 0.5f - 0.5f * toLevel;
    const int lastCandidate = lastNonZeroCandidate(block, toLevel, smallestNonZero);
    for (int position = 1; position <= lastCandidate; ++position) {
        const std::size_t at = static_cast<std::size_t>(position);
        const float absolute = block.magnitude[at];
        const float unrounded = absolute * kInverseWeights[at] * toLevel;
        if (unrounded < smallestNonZero)
            continue;
        const int weight = kDefaultIntraMatrix[kZigzagScan[at]];
        const int rounded = static_cast<int>(unrounded + 0.5f);
        if (rounded == 0 &&
            absolute <= std::fabs(absolute - static_cast<float>(reconstructIntraAc(1, quantiserScale, weight))))
            continue;
        outcome.largestMagnitude = std::max(outcome.largestMagnitude, std::max(rounded, 1));
        int level = std::clamp(rounded, 1, kMaxAcLevel);
        if (level < kMaxAcLevel &&
            std::fabs(absolute - static_cast<float>(reconstructIntraAc(level + 1, quantiserScale, weight))) <
                std::fabs(absolute - static_cast<float>(reconstructIntraAc(level, quantiserScale, weight))))
            ++level;

        float best = INFINITY;
        for (int tried = level; tried >= std::max(1, level - 1); --tried) {
            const float difference = absolute - static_cast<float>(reconstructIntraAc(tried, quantiserScale, weight));
            const float levelError = difference * difference;
            for (int survivor = 0; survivor < survivorCount; ++survivor) {
                const std::size_t previous = survivors[static_cast<std::size_t>(survivor)];
                const int codeBits = kRunLevelBitTable[at - previous - 1][static_cast<std::size_t>(tried)];
                const float gapError = zeroed[at - 1] - zeroed[previous];
                const float total = cost[previous] + gapError + levelError + lambda * static_cast<float>(codeBits);
                if (total < best) {
                    best = total;
                    from[at] = static_cast<std::uint8_t>(previous);
                    chosen[at] = static_cast<std::int16_t>(tried);
                    bits[at] = bits[previous] + codeBits;
                    error[at] = error[previous] + gapError + levelError;
                }
            }
        }
        cost[at] = best;

        // Drop the states no better than this one once the gap is zeroed.
        int kept = 0;
        for (int survivor = 0; survivor < survivorCount; ++survivor) {
            const std::size_t previous = survivors[static_cast<std::size_t>(survivor)];
            if (cost[previous] + zeroed[at] - zeroed[previous] < best)
                survivors[static_cast<std::size_t>(kept++)] = static_cast<std::uint8_t>(previous);
        }
        survivors[static_cast<std::size_t>(kept++)] = static_cast<std::uint8_t>(position);
        survivorCount = kept;
    }

    // The end: everything after the last nonzero level is zeroed (the
    // end_of_block code is the same for every ending).
    std::size_t last = 0;
    float bestEnd = INFINITY;
    for (int survivor = 0; survivor < survivorCount; ++survivor) {
        const std::size_t previous = survivors[static_cast<std::size_t>(survivor)];
        const float total = cost[previous] + zeroed[63] - zeroed[previous];
        if (total < bestEnd) {
            bestEnd = total;
            last = previous;
        }
    }
    outcome.bits = bits[last] + kEndOfBlockCode.length;
    outcome.distortion = error[last] + zeroed[63] - zeroed[last];

    if (levels != nullptr) {
        levels->dcLevel = block.dcLevel;
        levels->levels.fill(0);
        levels->lastNonZero = static_cast<int>(last);
        levels->largestMagnitude = outcome.largestMagnitude;
        for (std::size_t position = last; position > 0; position = from[position]) {
            const int level = chosen[position];
            levels->levels[position] = static_cast<std::int16_t>((block.negative >> position) & 1 ? -level : level);
        }
    }
    return outcome;
}

}  // namespace lumvo::codec
