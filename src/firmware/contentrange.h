// Which bytes of an unpacked firmware image (as lib02L.dll writes ROML.bin)
// are firmware content, so a search for the boot logo never looks at a
// header or a trailer that Lumvo or the format put around it.
#pragma once

#include "firmware/containerheader.h"

#include <cstddef>

namespace lumvo::firmware {

enum class ContentKind {
    WholeImage,         // not one of the forms below: every byte counts
    ContainerBody,      // our unpacked container (LVFWUNPK): the body after the 0x70-byte header
    Family8202Content,  // an unpacked 8202-family image: from 0x50 through the inflated modules
};

struct ContentRange {
    ContentKind kind = ContentKind::WholeImage;
    std::size_t offset = 0;  // from the start of the unpacked image
    std::size_t length = 0;
    // The unpacked image without the layout record Lumvo appends to an
    // 8202-family image: the bytes a logo change leaves alone outside the
    // logo. The record is rewritten with a changed module's stored bytes.
    std::size_t imageLength = 0;
    std::size_t end() const { return offset + length; }
};

// The content range of an unpacked image. The 8202-family content starts at
// 0x50, where both sums start: the 0x50 header bytes in front hold the sums
// and the image's own fields, which change from image to image and are never
// part of a module. It runs through the header area and the inflated
// modules, and leaves out the bytes after the stored end and the layout
// record; the record must belong to the image, else the whole image counts
// (lib02L.dll would refuse to pack it anyway).
ContentRange firmwareContentRange(ByteView unpackedImage);

}  // namespace lumvo::firmware
