// The engine's view of the firmware library's content range.
#include "engine/firmwarecontent.h"

#include "engine/byteview.h"

#include "firmware/contentrange.h"
#include "firmware/family8202convert.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace lumvo::engine {

// Maps the library's content range onto the engine's format, copying offset, length and
// imageLength across unchanged; a WholeImage range gives FirmwareFormat::Unknown.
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

// Takes needed minus room for each module holding a place and keeps the largest. For example,
// modules that need 1000 of 980 and 500 of 600 bytes give 20 and -100, so the result is 20. With
// no such module the result is 0.
qsizetype moduleOverflowWith(const QByteArray& unpackedImage, const QList<qsizetype>& places, const QByteArray& newLogo)
{
    using namespace lumvo::firmware;
    std::vector<std::size_t> offsets;
    for (const qsizetype place : places)
        offsets.push_back(std::size_t(place));
    const auto view = [](const QByteArray& bytes) { return byteViewOf(bytes); };
    // Left empty until the first module, so when every module fits the result is the negative
    // spare room rather than a 0 that would hide it.
    std::optional<qsizetype> overflow;
    for (const family8202::ModuleRoom& room :
         family8202::moduleRoomsWith(view(unpackedImage), offsets, view(newLogo))) {
        const qsizetype over = qsizetype(room.needed) - qsizetype(room.room);
        overflow = overflow ? std::max(*overflow, over) : over;
    }
    return overflow.value_or(0);
}

// Zeroes the logo's places to measure each module without it, turns the spare room into stream
// bytes and keeps the smallest result. For example, room 5000, needed 3000, current 5000 and
// logoLength 2000 give oldCost 2000, perByte 1.0, free 1984 and a budget of 1984.
qsizetype moduleLogoBudget(const QByteArray& unpackedImage, const QList<qsizetype>& places, qsizetype logoLength)
{
    using namespace lumvo::firmware;
    std::vector<std::size_t> offsets;
    for (const qsizetype place : places)
        offsets.push_back(std::size_t(place));
    const QByteArray zeros(logoLength, '\0');
    const auto view = [](const QByteArray& bytes) { return byteViewOf(bytes); };
    // The old logo's bytes cost what the module takes now less what it takes
    // with them zeroed; a new stream of the same kind costs about as much per
    // byte (coded pictures are near random: 8 or 9 bits a byte).
    constexpr qsizetype kMargin = 16;
    qsizetype budget = -1;
    for (const family8202::ModuleRoom& room : family8202::moduleRoomsWith(view(unpackedImage), offsets, view(zeros))) {
        const double oldCost = double(qsizetype(room.current) - qsizetype(room.needed));
        // The max guards against dividing by zero when logoLength is 0. The clamp keeps the cost
        // per byte between 0.9 and 1.2.
        const double perByte = std::clamp(oldCost / double(std::max<qsizetype>(1, logoLength)), 0.9, 1.2);
        const qsizetype free = qsizetype(room.room) - qsizetype(room.needed) - kMargin;
        // A module already over its room gives 0 here, not a negative budget.
        const qsizetype stream = qsizetype(double(std::max<qsizetype>(0, free)) / perByte);
        budget = budget < 0 ? stream : std::min(budget, stream);
    }
    return budget;
}

QString storedLayoutChange(const QByteArray& originalUnpacked, const QByteArray& rebuiltUnpacked)
{
    using namespace lumvo::firmware;
    const auto view = [](const QByteArray& bytes) { return byteViewOf(bytes); };
    return QString::fromStdString(family8202::storedLayoutChange(view(originalUnpacked), view(rebuiltUnpacked)));
}

}  // namespace lumvo::engine
