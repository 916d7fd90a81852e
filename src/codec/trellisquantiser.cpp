// States are "the last nonzero level so far is at scan position j". Going
// from j to a new nonzero level at i costs the error of zeroing the
// positions between, the new level's error and its code for run i - j - 1.
// A state whose cost, with every later position zeroed, is already no
// better than that of a later state is dropped: runs from it are longer,
// and longer runs never have shorter codes in this table often enough to
// matter (the same pruning other trellis quantisers use).
#include "codec/trellisquantiser.h"

#include "codec/blockcost.h"
#include "codec/mpeg1tables.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lumvo::codec {

float trellisLambda(int quantiserScale, float strength)
{
    return strength * static_cast<float>(quantiserScale * quantiserScale);
}

void trellisQuantise(const SampleBlock& transformed, int quantiserScale, float lambda, QuantisedBlock& result)
{
    result.dcLevel = intraDcLevel(transformed);
    result.levels.fill(0);

    std::array<float, 64> magnitude{};  // |coefficient| by scan position
    std::array<int, 64> rounded{};      // round-to-nearest level
    std::array<float, 64> zeroedSum{};  // squared error of zeroing positions 1..p
    int largest = 0;
    for (int position = 1; position < 64; ++position) {
        const int index = zigzagScan[static_cast<std::size_t>(position)];
        const float value = orthonormalCoefficient(transformed, index);
        const float weight = defaultIntraMatrix[static_cast<std::size_t>(index)];
        const float absolute = std::fabs(value);
        magnitude[static_cast<std::size_t>(position)] = absolute;
        const int level = static_cast<int>(absolute * 8.0f / (static_cast<float>(quantiserScale) * weight) + 0.5f);
        rounded[static_cast<std::size_t>(position)] = level;
        largest = std::max(largest, level);
        zeroedSum[static_cast<std::size_t>(position)] =
            zeroedSum[static_cast<std::size_t>(position) - 1] + absolute * absolute;
    }
    result.largestMagnitude = largest;

    // cost[j]: best cost of positions 1..j with a nonzero level at j (j = 0:
    // the start); from[j] and chosen[j] rebuild the path.
    std::array<float, 64> cost{};
    std::array<std::uint8_t, 64> from{};
    std::array<std::int16_t, 64> chosen{};
    std::array<std::uint8_t, 64> survivors{};
    int survivorCount = 1;  // survivors[0] = 0, the start

    for (int position = 1; position < 64; ++position) {
        const int level = std::min(rounded[static_cast<std::size_t>(position)], maxAcLevel);
        if (level == 0)
            continue;
        const int index = zigzagScan[static_cast<std::size_t>(position)];
        const int weight = defaultIntraMatrix[static_cast<std::size_t>(index)];
        const float absolute = magnitude[static_cast<std::size_t>(position)];
        const int candidates[2] = {level, level - 1};

        float best = INFINITY;
        for (int candidate = 0; candidate < 2; ++candidate) {
            const int tried = candidates[candidate];
            if (tried == 0)
                break;
            const float error = absolute - static_cast<float>(reconstructIntraAc(tried, quantiserScale, weight));
            const float levelError = error * error;
            for (int survivor = 0; survivor < survivorCount; ++survivor) {
                const int previous = survivors[static_cast<std::size_t>(survivor)];
                const float total = cost[static_cast<std::size_t>(previous)] +
                                    (zeroedSum[static_cast<std::size_t>(position) - 1] -
                                     zeroedSum[static_cast<std::size_t>(previous)]) +
                                    levelError +
                                    lambda * static_cast<float>(runLevelBits(position - previous - 1, tried));
                if (total < best) {
                    best = total;
                    from[static_cast<std::size_t>(position)] = static_cast<std::uint8_t>(previous);
                    chosen[static_cast<std::size_t>(position)] = static_cast<std::int16_t>(tried);
                }
            }
        }
        cost[static_cast<std::size_t>(position)] = best;

        // Drop the states no better than this one once the gap is zeroed.
        int kept = 0;
        for (int survivor = 0; survivor < survivorCount; ++survivor) {
            const int previous = survivors[static_cast<std::size_t>(survivor)];
            if (cost[static_cast<std::size_t>(previous)] + zeroedSum[static_cast<std::size_t>(position)] -
                    zeroedSum[static_cast<std::size_t>(previous)] <
                best)
                survivors[static_cast<std::size_t>(kept++)] = static_cast<std::uint8_t>(previous);
        }
        survivors[static_cast<std::size_t>(kept++)] = static_cast<std::uint8_t>(position);
        survivorCount = kept;
    }

    // The end: everything after the last nonzero level is zeroed (the
    // end_of_block code is the same for every ending).
    int last = 0;
    float bestEnd = INFINITY;
    for (int survivor = 0; survivor < survivorCount; ++survivor) {
        const int previous = survivors[static_cast<std::size_t>(survivor)];
        const float total =
            cost[static_cast<std::size_t>(previous)] + zeroedSum[63] - zeroedSum[static_cast<std::size_t>(previous)];
        if (total < bestEnd) {
            bestEnd = total;
            last = previous;
        }
    }
    result.lastNonZero = last;
    for (int position = last; position > 0; position = from[static_cast<std::size_t>(position)]) {
        const int index = zigzagScan[static_cast<std::size_t>(position)];
        const int level = chosen[static_cast<std::size_t>(position)];
        result.levels[static_cast<std::size_t>(position)] =
            static_cast<std::int16_t>(transformed[static_cast<std::size_t>(index)] < 0 ? -level : level);
    }
}

}  // namespace lumvo::codec
