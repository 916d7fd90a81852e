// RGB to studio-range Y'CbCr (ITU-R BT.601) with 4:2:0 chroma made by
// averaging each 2 x 2 group of pixels, padded to whole macroblocks. It works
// one macroblock row at a time: the encoder needs no more, and a small
// buffer that stays in cache beats whole-picture planes on start-up and speed.
#pragma once

#include "codec/picture.h"

namespace lumvo::codec {

// Fills `planes` with macroblock row `macroblockRow` of the picture
// (planes.macroblockRows becomes 1); the buffers are reused between calls.
void convertMacroblockRow(const RgbPicture& picture, int macroblockRow, MacroblockPlanes& planes);

}  // namespace lumvo::codec
