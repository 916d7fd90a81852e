// The trellis quantiser: the bits and error it reports are those of the
// levels it returns, as the syntax writer counts them and the decoder
// rebuilds them; with lambda 0 it is never worse than rounding; and a
// larger lambda never costs more bits.
#include "codec/bitwriter.h"
#include "codec/blockcost.h"
#include "codec/syntaxwriter.h"
#include "codec/trellisquantiser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace lumvo::testing {
namespace {

// Blocks from flat to noisy, as the fast DCT gives them.
std::vector<codec::SampleBlock> sampleBlocks()
{
    std::vector<codec::SampleBlock> blocks;
    std::mt19937 noise(5);
    for (int spread : {0, 3, 20, 90, 127}) {
        for (int repeat = 0; repeat < 20; ++repeat) {
            codec::SampleBlock block;
            for (std::size_t index = 0; index < 64; ++index)
                block[index] = static_cast<float>(static_cast<int>(index % 8) * 4 - 14 +
                                                  (spread ? static_cast<int>(noise() % (2 * spread + 1)) - spread : 0));
            codec::fastForwardDct(block);
            blocks.push_back(block);
        }
    }
    return blocks;
}

TEST(TrellisQuantiser, ReportsTheBitsAndErrorOfTheLevelsItChooses)
{
    for (const codec::SampleBlock& block : sampleBlocks()) {
        const codec::ScannedBlock scanned = codec::scanBlock(block);
        for (int scale : {1, 2, 5, 12, 31}) {
            for (float strength : {0.0f, 0.6f, 3.0f}) {
                codec::QuantisedBlock levels;
                const codec::TrellisOutcome outcome =
                    codec::trellisQuantise(scanned, scale, codec::trellisLambda(scale, strength), &levels);
                EXPECT_EQ(outcome.bits, codec::acBits(levels)) << scale << " " << strength;
                EXPECT_NEAR(outcome.distortion, codec::acDistortion(block, levels, scale),
                            1e-3f * (1.0f + outcome.distortion));

                // And the writer spends exactly those bits after the DC code.
                std::vector<std::uint8_t> written;
                codec::BitWriter bits(written);
                int predictor = levels.dcLevel;
                codec::writeIntraBlock(bits, levels, true, predictor);
                bits.alignWithZeros();
                bits.flush();
                const int dcBits = codec::dcDifferentialBits(0, true);
                EXPECT_EQ(static_cast<int>(written.size()), (dcBits + outcome.bits + 7) / 8);
            }
        }
    }
}

TEST(TrellisQuantiser, WithoutARateItIsNoWorseThanRoundingAndARateNeverAddsBits)
{
    for (const codec::SampleBlock& block : sampleBlocks()) {
        const codec::ScannedBlock scanned = codec::scanBlock(block);
        for (int scale : {2, 8, 24}) {
            codec::QuantisedBlock rounded;
            codec::IntraQuantiser(scale, 0.5f).quantise(block, rounded);
            const float roundingError = codec::acDistortion(block, rounded, scale);
            EXPECT_LE(codec::trellisQuantise(scanned, scale, 0.0f, nullptr).distortion,
                      roundingError * 1.0001f + 1e-3f);

            int previousBits = 1 << 30;
            for (float strength : {0.0f, 0.3f, 1.0f, 4.0f, 50.0f}) {
                const int bits =
                    codec::trellisQuantise(scanned, scale, codec::trellisLambda(scale, strength), nullptr).bits;
                EXPECT_LE(bits, previousBits) << "scale " << scale << " strength " << strength;
                previousBits = bits;
            }
        }
    }
}

TEST(TrellisQuantiser, WithoutARateEveryLevelIsTheOneWhoseReconstructionLiesNearest)
{
    // Bits cost nothing, so each coefficient takes the level whose value as
    // the decoder rebuilds it (made odd towards zero) is nearest: found here
    // by trying every level.
    for (const codec::SampleBlock& block : sampleBlocks()) {
        const codec::ScannedBlock scanned = codec::scanBlock(block);
        for (int scale : {1, 2, 3, 5, 12, 31}) {
            float nearestError = 0;
            bool representable = true;
            for (int position = 1; position < 64; ++position) {
                const int index = codec::kZigzagScan[static_cast<std::size_t>(position)];
                const int weight = codec::kDefaultIntraMatrix[static_cast<std::size_t>(index)];
                const float magnitude = std::fabs(codec::orthonormalCoefficient(block, index));
                float best = magnitude * magnitude;
                for (int level = 1; level <= codec::kMaxAcLevel; ++level) {
                    const float difference =
                        magnitude - static_cast<float>(codec::reconstructIntraAc(level, scale, weight));
                    best = std::min(best, difference * difference);
                }
                representable =
                    representable &&
                    magnitude < static_cast<float>(codec::reconstructIntraAc(codec::kMaxAcLevel, scale, weight));
                nearestError += best;
            }
            if (!representable)
                continue;
            EXPECT_NEAR(codec::trellisQuantise(scanned, scale, 0.0f, nullptr).distortion, nearestError,
                        1e-3f * (1.0f + nearestError))
                << "scale " << scale;
        }
    }
}

}  // namespace
}  // namespace lumvo::testing
