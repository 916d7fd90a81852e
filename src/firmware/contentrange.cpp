// Telling the content of an unpacked image from what surrounds it.
#include "firmware/contentrange.h"

#include "firmware/family8202convert.h"

namespace lumvo::firmware {

ContentRange firmwareContentRange(ByteView unpackedImage)
{
    const ContentRange whole{ContentKind::WholeImage, 0, unpackedImage.size(), unpackedImage.size()};
    // A file with the unpacked magic that is shorter than the header counts as a whole image, so
    // the length below cannot wrap.
    if (formOf(unpackedImage) == ContainerForm::Unpacked) {
        if (unpackedImage.size() < layout::kSize)
            return whole;
        return ContentRange{ContentKind::ContainerBody, layout::kSize, unpackedImage.size() - layout::kSize,
                            unpackedImage.size()};
    }
    if (family8202::imageFormOf(unpackedImage) != family8202::Form::Unpacked)
        return whole;
    const family8202::UnpackedImage image = family8202::readUnpackedImage(unpackedImage);
    // An 8202-family image that fails to read falls back to the whole image.
    if (image.fault != FirmwareFault::None)
        return whole;
    const std::size_t start = family8202::offsets::kSummedFrom;
    // The range runs from kSummedFrom up to modulesEnd(), and imageLength is the size of the
    // content.
    return ContentRange{ContentKind::Family8202Content, start, image.modulesEnd() - start, image.content.size()};
}

}  // namespace lumvo::firmware
