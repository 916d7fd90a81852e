// The exact-budget encoder's model of a sequence: every macroblock's DCT
// done once, and for any choice of one quantiser scale per macroblock the
// stream's exact length in bytes, without writing it. Each macroblock's AC
// bits and squared error at a scale are worked out when first asked for.
#pragma once

#include "codec/dct.h"
#include "codec/intraquantiser.h"
#include "codec/picture.h"
#include "codec/sequenceencoder.h"
#include "codec/trellisquantiser.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace lumvo::codec {

struct ScaleCost {
    int bits = 0;          // AC codes and end_of_block of the six blocks
    float distortion = 0;  // squared AC error of the six blocks
    bool allowed = false;  // false when a level would exceed 255
    bool known = false;
};

// One quantiser scale per macroblock, macroblocks of all pictures in order.
using ScaleMap = std::vector<std::uint8_t>;

class BudgetModel {
public:
    // The settings and pictures must have passed checkSequence.
    // `trellisStrength` > 0 quantises with trellisQuantise at lambda
    // trellisLambda(scale, trellisStrength); 0 rounds as the plain encoder does.
    BudgetModel(const EncoderSettings& settings, const std::vector<RgbPicture>& pictures, float trellisStrength);
    ~BudgetModel();

    int macroblockCount() const { return static_cast<int>(sliceOf_.size()); }
    const ScaleCost& cost(int macroblock, int scale);
    // Works out, on all cores, the costs at the scales lowScale..highScale
    // that `wanted` names, so that the searches after it find them ready.
    void workOut(int lowScale, int highScale, const std::function<bool(int macroblock, int scale)>& wanted);
    // Whether a slice starts at the macroblock (its scale then costs nothing).
    bool startsSlice(int macroblock) const
    {
        return slices_[static_cast<std::size_t>(sliceOf_[static_cast<std::size_t>(macroblock)])].first == macroblock;
    }
    // Extra bits of a macroblock that changes the scale within its slice.
    static constexpr int scaleChangeBits = 6;

    // Exact length of the stream `scales` gives, headers and padding included.
    std::int64_t streamBytes(const ScaleMap& scales);

    // The stream length with every macroblock at `scale` (or the next at
    // which its levels fit), estimated from every `stride`th macroblock.
    std::int64_t estimatedUniformBytes(int scale, int stride);

    std::vector<std::uint8_t> write(const ScaleMap& scales);

    // Picks each block's DC level among the nearest and its two neighbours so
    // that the squared error + lambda * bits of the DC differentials is least
    // over each slice (a Viterbi pass per predictor chain). The DC level is
    // the same at every scale, so this moves only the slices' fixed bits.
    void chooseDcLevels(double lambda);

    // Quantises every scale at this one lambda from now on (0: back to
    // trellisLambda of each scale); the costs worked out so far are dropped.
    void useOneTrellisLambda(float lambda);

private:
    friend class ScaleAssignment;
    struct Slice {
        int first = 0;  // global macroblock index
        int end = 0;
        int fixedBits = 0;  // slice header, address increments, DC codes
    };
    int fixedBitsOf(const Slice& slice) const;
    int typeBits(const ScaleMap& scales, int macroblock) const;
    std::int64_t sliceBits(const ScaleMap& scales, const Slice& slice);
    const IntraQuantiser& quantiser(int scale);
    float trellisLambdaAt(int scale) const;
    void quantise(int macroblock, int scale, std::array<QuantisedBlock, 6>& blocks);

    EncoderSettings settings_;
    float trellisStrength_ = 0;
    float oneTrellisLambda_ = 0;
    int width_ = 0;
    int height_ = 0;
    int columns_ = 0;
    int perPicture_ = 0;                       // macroblocks per picture
    std::vector<int> sliceStarts_;             // within one picture
    std::vector<SampleBlock> blocks_;          // six per macroblock, fast DCT output
    std::unique_ptr<ScannedBlock[]> scanned_;  // the same in zig-zag order, for the trellis
    std::vector<float> dcMeans_;               // each block's mean sample, the DC level it would ideally have
    std::vector<std::int16_t> dcLevels_;       // the DC level each block is written with
    std::vector<Slice> slices_;
    std::vector<int> sliceOf_;      // macroblock -> index in slices_
    std::vector<ScaleCost> costs_;  // macroblock * 32 + scale
    std::int64_t fixedBytes_ = 0;   // sequence, group and picture headers
    std::array<std::unique_ptr<IntraQuantiser>, 32> quantisers_;
};

// A scale map with its stream length kept up to date as single
// macroblocks change scale, each change costing constant time.
class ScaleAssignment {
public:
    ScaleAssignment(BudgetModel& model, ScaleMap scales);
    std::int64_t bytes() const { return bytes_; }
    const ScaleMap& scales() const { return scales_; }
    // The stream length if `macroblock` took `scale`; nothing changes.
    std::int64_t bytesIf(int macroblock, int scale);
    void set(int macroblock, int scale);

private:
    std::int64_t localBits(int macroblock);

    BudgetModel& model_;
    ScaleMap scales_;
    std::vector<std::int64_t> sliceBits_;
    std::int64_t bytes_ = 0;
};

}  // namespace lumvo::codec
