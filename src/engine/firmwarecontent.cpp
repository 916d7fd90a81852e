// The engine's view of the firmware library's content range.
#include "engine/firmwarecontent.h"

#include "firmware/contentrange.h"
#include "firmware/family8202convert.h"

#include <algorithm>
#include <vector>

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

qsizetype moduleOverflowWith(const QByteArray& unpackedImage, const QList<qsizetype>& places, const QByteArray& newLogo)
{
    using namespace lumvo::firmware;
    std::vector<std::size_t> offsets;
    for (const qsizetype place : places)
        offsets.push_back(std::size_t(place));
    const auto view = [](const QByteArray& bytes) {
        return ByteView(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    };
    qsizetype overflow = 0;
    for (const family8202::ModuleRoom& room : family8202::moduleRoomsWith(view(unpackedImage), offsets, view(newLogo)))
        if (room.needed > room.room)
            overflow = std::max(overflow, qsizetype(room.needed - room.room));
    return overflow;
}

QString storedLayoutChange(const QByteArray& originalUnpacked, const QByteArray& rebuiltUnpacked)
{
    using namespace lumvo::firmware;
    const auto view = [](const QByteArray& bytes) {
        return ByteView(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    };
    return QString::fromStdString(family8202::storedLayoutChange(view(originalUnpacked), view(rebuiltUnpacked)));
}
