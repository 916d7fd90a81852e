// Codes one picture as an I-picture: the picture header,
// its slices and their intra macroblocks, ending byte aligned.
#pragma once

#include "codec/picture.h"
#include "codec/syntaxwriter.h"

#include <array>
#include <cstdint>
#include <vector>

namespace lumvo::codec {

struct IntraPictureSettings {
    PictureHeader header;
    std::vector<int> sliceStarts;  // from planSliceStarts
    int quantiserScale = 1;
    float roundingOffset = -1.0f;  // negative: roundingOffsetForScale
};

void encodeIntraPicture(const RgbPicture& picture, const IntraPictureSettings& settings,
                        std::vector<std::uint8_t>& output);

// What the picture walk asks of whoever decides the macroblocks' content.
class MacroblockCoder {
public:
    virtual ~MacroblockCoder() = default;
    // quantizer_scale of the slice header of a slice starting at `address`.
    virtual int sliceScale(int address) = 0;
    // The six quantised blocks of macroblock `address` (addresses come in
    // order); returns the scale they were quantised with.
    virtual int code(int address, std::array<QuantisedBlock, 6>& blocks) = 0;
};

// The picture header, then each slice and its macroblocks as `coder`
// decides them; a macroblock whose scale differs from the one before in
// its slice sends it. Ends byte aligned.
void writeIntraPicture(const PictureHeader& header, int macroblockColumns, int macroblockCount,
                       const std::vector<int>& sliceStarts, MacroblockCoder& coder, std::vector<std::uint8_t>& output);

}  // namespace lumvo::codec
