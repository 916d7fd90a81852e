// libFuzzer target for the PPM reader: arbitrary bytes to parsePpm. An
// accepted picture must be what the header announced and what the encoder
// takes: a size within 1..4095 and exactly three bytes a pixel, all of them
// present in the input after its header.
#include "codec/ppmreader.h"

#include <cstddef>
#include <cstdint>

namespace {

void require(bool property)
{
    if (!property)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> input(data, data + size);
    const lumvo::codec::PpmReadResult read = lumvo::codec::parsePpm(input);
    if (read.error) {
        require(read.picture.rgb.empty());
        return 0;
    }
    const lumvo::codec::RgbPicture& picture = read.picture;
    require(picture.width >= 1 && picture.width <= 4095 && picture.height >= 1 && picture.height <= 4095);
    const std::size_t pixelBytes = static_cast<std::size_t>(picture.width) * picture.height * 3;
    require(picture.rgb.size() == pixelBytes);
    require(size >= 2 && data[0] == 'P' && data[1] == '6');
    // The pixels follow a header of at least "P61 1 255 " (the reader does
    // not insist on a blank after the magic).
    require(size >= pixelBytes + 10);
    return 0;
}
