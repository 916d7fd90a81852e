// The engine's view of the firmware library's content range.
#include "engine/firmwarecontent.h"

#include "firmware/contentrange.h"
#include "firmware/family8202convert.h"

FirmwareContent firmwareContentOf(const QByteArray& unpackedImage)
{
    using namespace lumvo::firmware;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(unpackedImage.constData());
    const ContentRange range = firmwareContentRange(ByteView(bytes, std::size_t(unpackedImage.size())));
    FirmwareContent content;
    switch (range.kind) {
    case ContentKind::WholeImage:
        content.format = FirmwareFormat::Unknown;
        break;
    case ContentKind::ContainerBody:
        content.format = FirmwareFormat::Container;
        break;
    case ContentKind::Family8202Content:
        content.format = FirmwareFormat::Family8202;
        break;
    }
    content.offset = qsizetype(range.offset);
    content.length = qsizetype(range.length);
    content.imageLength = qsizetype(range.imageLength);
    return content;
}

QString storedLayoutChange(const QByteArray& originalUnpacked, const QByteArray& rebuiltUnpacked)
{
    using namespace lumvo::firmware;
    const auto view = [](const QByteArray& bytes) {
        return ByteView(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    };
    return QString::fromStdString(family8202::storedLayoutChange(view(originalUnpacked), view(rebuiltUnpacked)));
}
