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
    float distortion = 0;  // squared AC error of the six blocks (chrominance weighted, see useOneTrellisLambda)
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
    static constexpr int kScaleChangeBits = 6;

    // Exact length of the stream `scales` gives, headers and padding included.
    std::int64_t streamBytes(const ScaleMap& scales);

    // The stream length with every macroblock at `scale` (or the next at
    // which its levels fit), estimated from every `stride`th macroblock.
    std::int64_t estimatedUniformBytes(int scale, int stride);

    // The stream `scales` gives; with `decodedLuma`, also the luma a decoder
    // rebuilds from it there: one plane of width x height samples per picture.
    std::vector<std::uint8_t> write(const ScaleMap& scales,
                                    std::vector<std::vector<std::uint8_t>>* decodedLuma = nullptr);

    // Picks each block's DC level among the nearest and its neighbours
    // (dcReach either side) so that the squared error + lambda * bits of the
    // DC differentials is least over each slice (a Viterbi pass per
    // predictor chain). The DC level is the same at every scale, so this
    // moves only the slices' fixed bits.
    void chooseDcLevels(double lambda) { chooseDcLevels(lambda, lambda); }
    // The same with one lambda for the luminance chains, one for the chrominance.
    void chooseDcLevels(double lumaLambda, double chromaLambda);
    // Picks the DC levels among the same candidates so that the DC
    // differentials take the fewest bits, the least error among equals.
    void chooseFewestDcBits();
    // How far from the nearest DC level the choices above may go: 1 unless
    // set (1..maxDcReach).
    void setDcReach(int reach);
    static constexpr int kMaxDcReach = 16;

    // Quantises every scale at this one lambda from now on (0: back to
    // trellisLambda of each scale); the costs worked out so far are dropped.
    void useOneTrellisLambda(float lambda) { useOneTrellisLambda(lambda, lambda); }
    // The same with one lambda for the luminance blocks, one for the
    // chrominance; a chrominance block's squared error then counts
    // lumaLambda / chromaLambda times in the costs.
    void useOneTrellisLambda(float lumaLambda, float chromaLambda);
    // The trellis lambdas of one slice's luminance and chrominance blocks:
    // the same at every scale, or these at the coarsest scale and falling
    // with the square of the scale below it, as trellisLambda does.
    struct Slopes {
        double luma = 0;
        double chroma = 0;
        bool followScale = false;
    };
    // Quantises each slice's blocks at its own lambdas from now on (one per
    // slice, in order); the costs worked out so far are dropped.
    void useSliceSlopes(const std::vector<Slopes>& slopes);
    // Chooses the DC levels as chooseDcLevels does, each slice at its own
    // slopes, in single precision (faster; the choices may differ where
    // totals tie).
    void chooseDcLevelsAtSliceSlopes();
    int sliceCount() const { return static_cast<int>(slices_.size()); }

    // One slice's exact length in bytes and its squared error (AC as the
    // costs count it, DC the same way) for a scale map.
    struct SliceOutcome {
        std::int64_t bytes = 0;
        double error = 0;
    };
    std::vector<SliceOutcome> sliceOutcomes(const ScaleMap& scales);

    // Drops every AC level from now on: each block is coded as its DC level
    // and end_of_block at every scale. The costs worked out so far are dropped.
    void dropEveryAcLevel();

    // The length of the shortest stream the model can write: every AC level
    // dropped, the DC levels chooseFewestDcBits picks, one scale throughout.
    // The model is not changed.
    std::int64_t floorBytes() const;

private:
    friend class ScaleAssignment;
    struct Slice {
        int first = 0;  // global macroblock index
        int end = 0;
        int fixedBits = 0;  // slice header, address increments, DC codes
    };
    int fixedBitsOf(const Slice& slice) const;
    template <typename Real>
    void chooseDcLevelsPerSlice(const std::function<Slopes(int slice)>& slopesOf);
    int addressBitsOf(const Slice& slice) const;
    // The blocks of one DC predictor chain of a slice: component 0 runs
    // through the four luminance blocks of each macroblock, 1 and 2 through
    // the Cb and Cr blocks.
    void chainMembers(const Slice& slice, int component, std::vector<std::size_t>& members) const;
    // Stores the DC levels of the fewest bits in `levels` (indexed as
    // dcLevels_); returns each slice's bits of DC differentials.
    std::vector<int> fewestBitDcLevels(std::vector<std::int16_t>& levels) const;
    int typeBits(const ScaleMap& scales, int macroblock) const;
    std::int64_t sliceBits(const ScaleMap& scales, const Slice& slice);
    const IntraQuantiser& quantiser(int scale);
    float trellisLambdaAt(int scale, int macroblock, std::size_t blockIndex) const;
    // What a squared error in a chrominance block counts for against one in
    // a luminance block: the ratio of their trellis lambdas.
    float chromaErrorWeight(int macroblock) const;
    // Squared error of dropping every AC level of a block.
    float acEnergy(std::size_t block) const;
    void quantise(int macroblock, int scale, std::array<QuantisedBlock, 6>& blocks);
    // Puts the decoded luma of a macroblock's blocks into its picture's plane.
    void decodeLuma(int macroblock, int scale, const std::array<QuantisedBlock, 6>& blocks,
                    std::vector<std::vector<std::uint8_t>>& planes) const;

    EncoderSettings settings_;
    float trellisStrength_ = 0;
    std::vector<Slopes> slopes_;  // per slice; luma 0: trellisLambda of each scale
    bool acDropped_ = false;
    int dcReach_ = 1;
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
