// Telling the content of an unpacked image from what surrounds it.
#include "firmware/contentrange.h"

#include "firmware/family8202convert.h"

namespace lumvo::firmware {

ContentRange firmwareContentRange(ByteView unpackedImage)
{
    const ContentRange whole{ContentKind::WholeImage, 0, unpackedImage.size()};
    if (formOf(unpackedImage) == ContainerForm::Unpacked) {
        if (unpackedImage.size() < layout::size)
            return whole;
        return ContentRange{ContentKind::ContainerBody, layout::size, unpackedImage.size() - layout::size};
    }
    if (family8202::imageFormOf(unpackedImage) != family8202::Form::Unpacked)
        return whole;
    const family8202::CarriedImage carried = family8202::readCarriedImage(unpackedImage);
    if (carried.fault != FirmwareFault::None)
        return whole;
    const auto plainEnd = static_cast<std::size_t>(carried.layout.plainEnd);
    const std::size_t start = family8202::offsets::summedFrom;
    return ContentRange{ContentKind::Family8202Content, start, plainEnd - start};
}

}  // namespace lumvo::firmware
