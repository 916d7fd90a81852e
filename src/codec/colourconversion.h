// RGB to studio-range Y'CbCr (ITU-R BT.601) with 4:2:0 chroma made by
// averaging each 2 x 2 group of pixels, padded to whole macroblocks.
#pragma once

#include "picture.h"

namespace lumvo::codec {

MacroblockPlanes toMacroblockPlanes(const RgbPicture& picture);

} // namespace lumvo::codec
