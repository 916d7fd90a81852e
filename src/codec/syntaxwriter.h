// The ISO/IEC 11172-2 syntax writer for I-pictures: one function per layer,
// from the sequence header down to the DC differential. Every value has been
// decided and checked before these run; they only assert.
#pragma once

#include "codec/bitwriter.h"
#include "codec/intraquantiser.h"

#include <array>
#include <cstdint>
#include <vector>

namespace lumvo::codec {

struct SequenceHeader {
    int horizontalSize = 0;           // 1..4095
    int verticalSize = 0;             // 1..4095
    int pelAspectRatio = 1;           // 1..14
    int pictureRate = 5;              // 1..8
    std::uint32_t bitRate = 0x3FFFF;  // units of 400 bit/s; 0x3FFFF = variable
    int vbvBufferSize = 1;            // units of 16384 bits, 0..1023
    bool constrainedParametersFlag = false;
};

struct TimeCode {
    bool dropFrameFlag = false;
    int hours = 0;     // 0..23
    int minutes = 0;   // 0..59
    int seconds = 0;   // 0..59
    int pictures = 0;  // 0..59
};

struct GroupOfPicturesHeader {
    TimeCode timeCode;
    bool closedGop = true;
    bool brokenLink = false;
};

struct PictureHeader {
    int temporalReference = 0;  // 0..1023
    int vbvDelay = 0xFFFF;      // 0xFFFF: not given
};

struct SliceHeader {
    int sliceVerticalPosition = 1;  // macroblock row + 1, 1..175
    int quantiserScale = 1;         // 1..31
};

// dct_dc_y_past, dct_dc_cb_past, dct_dc_cr_past as levels (reconstruction / 8).
struct DcPredictors {
    int luminance = 128;
    int blueDifference = 128;
    int redDifference = 128;
    void reset() { *this = DcPredictors{}; }
};

void writeSequenceHeader(BitWriter& bits, const SequenceHeader& header);
void writeUserData(BitWriter& bits, const std::vector<std::uint8_t>& userData);
void writeGroupOfPicturesHeader(BitWriter& bits, const GroupOfPicturesHeader& header);
void writePictureHeader(BitWriter& bits, const PictureHeader& header);
void writeSliceHeader(BitWriter& bits, const SliceHeader& header);
// An intra macroblock: blocks Y0..Y3, Cb, Cr. `newQuantiserScale` 0 keeps
// the slice's current scale; 1..31 sends it (macroblock_type "intra with
// quantiser").
void writeIntraMacroblock(BitWriter& bits, int macroblockAddressIncrement, int newQuantiserScale,
                          const std::array<QuantisedBlock, 6>& blocks, DcPredictors& predictors);
void writeSequenceEnd(BitWriter& bits);

// Lower levels, exposed for tests.
void writeMacroblockAddressIncrement(BitWriter& bits, int increment);
void writeIntraBlock(BitWriter& bits, const QuantisedBlock& block, bool luminance, int& dcPredictor);
void writeDcDifferential(BitWriter& bits, int difference, bool luminance);
void writeRunLevel(BitWriter& bits, int run, int level);

}  // namespace lumvo::codec
