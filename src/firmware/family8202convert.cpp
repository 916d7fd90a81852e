// Unpacking and packing 8202-family images with the safety rules of the
// format: nothing is handed back that was not read back and compared first.
#include "firmware/family8202convert.h"

#include "firmware/littleendian.h"
#include "firmware/rawdeflate.h"
#include "firmware/zlibbody.h"

#include <algorithm>
#include <array>
#include <optional>

namespace lumvo::firmware::family8202 {

namespace {

Conversion refused(FirmwareFault fault, std::string detail = {})
{
    Conversion conversion;
    conversion.fault = fault;
    conversion.detail = std::move(detail);
    return conversion;
}

std::string slotDetail(std::size_t slot)
{
    if (slot == kNoSlot)
        return {};
    const std::string_view name = slotName(slot);
    return "module " + std::to_string(slot) + (name.empty() ? std::string() : " (" + std::string(name) + ")");
}

void append(Bytes& to, ByteView bytes)
{
    to.insert(to.end(), bytes.begin(), bytes.end());
}

struct PlainRebuild {
    FirmwareFault fault = FirmwareFault::None;
    std::string detail;
    Layout layout;
    Bytes plain;
};

// One slot's stored bytes in the rebuilt image.
struct RebuiltSlot {
    Bytes changed;       // a changed module deflated again, with its trailer and padding
    ByteView bytes;      // what goes into the image (the old stored bytes, or changed)
    std::size_t stream;  // the stream and its trailer, without padding
};

// A module whose inflated bytes still match its entry keeps its stored bytes
// exactly; a changed one is deflated as the players' writer does. A changed
// module that fits its old room is padded with zero bytes to that room, so
// every offset stays; a larger one keeps the parity of its old room, so the
// content's end stays even.
std::optional<RebuiltSlot> rebuildSlot(const UnpackedSlot& slot)
{
    if (slot.raw)
        return RebuiltSlot{{}, slot.inflated, slot.inflated.size()};
    if (slot.inflated.size() == slot.inflatedLength && crc32Of(slot.inflated) == slot.crc)
        return RebuiltSlot{{}, slot.stored, slot.streamLength};
    std::optional<Bytes> stream = deflateRawFixed(slot.inflated);
    if (!stream)
        return std::nullopt;
    RebuiltSlot rebuilt;
    rebuilt.changed = std::move(*stream);
    std::array<std::uint8_t, kModuleTrailerSize> trailerBytes{};
    writeLe32(trailerBytes, 0, crc32Of(slot.inflated));
    writeLe32(trailerBytes, 4, static_cast<std::uint32_t>(slot.inflated.size()));
    append(rebuilt.changed, trailerBytes);
    rebuilt.stream = rebuilt.changed.size();
    const std::size_t oldRoom = slot.stored.size();
    if (rebuilt.stream <= oldRoom)
        rebuilt.changed.resize(oldRoom, 0);
    else if ((rebuilt.stream ^ oldRoom) & 1u)
        rebuilt.changed.push_back(0);
    rebuilt.bytes = rebuilt.changed;
    return rebuilt;
}

// The plain form an unpacked image packs to.
PlainRebuild rebuildPlain(const UnpackedImage& image)
{
    PlainRebuild rebuild;
    const auto plainEnd = static_cast<std::size_t>(image.layout.plainEnd);
    const auto storedEnd = static_cast<std::size_t>(image.layout.storedEnd);
    const std::size_t slotCount = image.moduleSlots.size();
    std::vector<RebuiltSlot> rebuiltSlots;
    rebuiltSlots.reserve(slotCount);
    for (const UnpackedSlot& slot : image.moduleSlots) {
        std::optional<RebuiltSlot> rebuilt = rebuildSlot(slot);
        if (!rebuilt) {
            rebuild.fault = FirmwareFault::DeflateFailed;
            return rebuild;
        }
        rebuiltSlots.push_back(std::move(*rebuilt));
        rebuiltSlots.back().bytes =
            rebuiltSlots.back().changed.empty() ? rebuiltSlots.back().bytes : ByteView(rebuiltSlots.back().changed);
    }
    const std::size_t firstModule = image.tableOffset + (image.hasTable ? 4 * slotCount : 0);
    std::size_t newEnd = firstModule;
    for (const RebuiltSlot& slot : rebuiltSlots)
        newEnd += slot.bytes.size();
    // A grown module moves the later ones; the last one's zero padding (which
    // takes up the fill in some modes) then gives way, but only as far as
    // the growth needs: the content then ends at E, and a reader finds L
    // again within the last 0x400 bytes before E, where it looks.
    std::size_t lastRoom = slotCount > 0 ? rebuiltSlots.back().bytes.size() : 0;
    if (newEnd > storedEnd && slotCount > 0 && !image.moduleSlots.back().raw) {
        const std::size_t stream = rebuiltSlots.back().stream;
        const std::size_t smallest = std::min(lastRoom, stream + ((stream ^ lastRoom) & 1u));
        const std::size_t trimmed = std::max(smallest, lastRoom - std::min(lastRoom, newEnd - storedEnd));
        newEnd -= lastRoom - trimmed;
        lastRoom = trimmed;
    }
    if (newEnd > storedEnd) {
        rebuild.fault = FirmwareFault::FamilyContentTooLong;
        rebuild.detail = std::to_string(newEnd - storedEnd) + " bytes over";
        return rebuild;
    }
    if (newEnd % 2 != 0) {
        rebuild.fault = FirmwareFault::FamilyRoundTripMismatch;
        return rebuild;
    }

    Bytes& plain = rebuild.plain;
    plain.reserve(static_cast<std::size_t>(image.layout.fileLength));
    append(plain, image.headerArea);
    plain.resize(firstModule, 0);
    std::size_t offset = 0;
    for (std::size_t k = 0; k < slotCount; ++k) {
        writeLe32(plain, image.tableOffset + 4 * k, static_cast<std::uint32_t>(offset));
        const ByteView bytes = k + 1 == slotCount ? rebuiltSlots[k].bytes.first(lastRoom) : rebuiltSlots[k].bytes;
        append(plain, bytes);
        offset += bytes.size();
    }
    // The fill keeps its stored bytes where the old content ended before
    // them; where the content shrank, zero bytes take up the gap.
    plain.resize(storedEnd, 0);
    for (std::size_t at = std::max(newEnd, plainEnd); at < storedEnd; ++at)
        plain[at] = image.fill[at - plainEnd];
    append(plain, image.afterStoredEnd);
    rebuild.layout = Layout{image.layout.mode, image.layout.fileLength, newEnd, image.layout.storedEnd};
    return rebuild;
}

// Stored -> unpacked without the round trip check.
Conversion unpackStored(ByteView stored)
{
    StoredReading reading = readStoredImage(stored);
    if (reading.fault != FirmwareFault::None)
        return refused(reading.fault);
    std::vector<Bytes> inflated;
    const ModuleTable table =
        readModuleTable(reading.plain, static_cast<std::size_t>(reading.layout.plainEnd), &inflated);
    if (table.fault != FirmwareFault::None)
        return refused(table.fault, slotDetail(table.faultSlot));
    Conversion conversion;
    conversion.layout = reading.layout;
    conversion.output = makeUnpackedImage(reading.plain, reading.layout, table, inflated);
    return conversion;
}

// The content parts agree everywhere but in the two sum fields.
bool sameContentBesideSums(ByteView content, ByteView expected)
{
    if (content.size() != expected.size() || content.size() < offsets::kSummedFrom)
        return false;
    const auto same = [&](std::size_t from, std::size_t to) {
        return std::equal(content.begin() + static_cast<std::ptrdiff_t>(from),
                          content.begin() + static_cast<std::ptrdiff_t>(to),
                          expected.begin() + static_cast<std::ptrdiff_t>(from));
    };
    return same(0, offsets::kOuterSum) && same(offsets::kOuterSum + 4, offsets::kInnerSum) &&
           same(offsets::kInnerSum + 4, content.size());
}

}  // namespace

Form imageFormOf(ByteView file)
{
    // Only lib02L.dll writes the trailer: a file ending in one is an unpacked
    // image even when its marker was damaged, and is then refused by the
    // record's checks rather than copied through as an unknown image.
    if (trailerPresence(file) != TrailerPresence::Absent)
        return Form::Unpacked;
    return modeOf(file) == Mode::None ? Form::None : Form::Stored;
}

Conversion unpackImage(ByteView stored)
{
    Conversion conversion = unpackStored(stored);
    if (conversion.fault != FirmwareFault::None)
        return conversion;
    // The packing lib02L.dll would do next must give the file back.
    const UnpackedImage image = readUnpackedImage(conversion.output);
    if (image.fault != FirmwareFault::None)
        return refused(FirmwareFault::FamilyRoundTripMismatch);
    const PlainRebuild rebuild = rebuildPlain(image);
    if (rebuild.fault != FirmwareFault::None)
        return refused(FirmwareFault::FamilyRoundTripMismatch);
    const Bytes repacked = storeImage(rebuild.plain, rebuild.layout);
    if (!std::equal(repacked.begin(), repacked.end(), stored.begin(), stored.end()))
        return refused(FirmwareFault::FamilyRoundTripMismatch);
    return conversion;
}

Conversion packImage(ByteView unpacked)
{
    const UnpackedImage image = readUnpackedImage(unpacked);
    if (image.fault != FirmwareFault::None)
        return refused(image.fault);
    PlainRebuild rebuild = rebuildPlain(image);
    if (rebuild.fault != FirmwareFault::None)
        return refused(rebuild.fault, rebuild.detail);
    Bytes stored = storeImage(rebuild.plain, rebuild.layout);

    // Read back as the next unpacking will: every sum, the table, every
    // module's trailer, and the same content beside the sum fields.
    const Conversion again = unpackStored(stored);
    if (again.fault != FirmwareFault::None)
        return refused(FirmwareFault::FamilyRoundTripMismatch, std::string(describeFault(again.fault)));
    const UnpackedImage reread = readUnpackedImage(again.output);
    if (reread.fault != FirmwareFault::None || reread.layout.mode != image.layout.mode ||
        reread.layout.storedEnd != image.layout.storedEnd || reread.layout.fileLength != image.layout.fileLength ||
        reread.moduleSlots.size() != image.moduleSlots.size() || !sameContentBesideSums(reread.content, image.content))
        return refused(FirmwareFault::FamilyRoundTripMismatch);
    Conversion conversion;
    conversion.layout = rebuild.layout;
    conversion.output = std::move(stored);
    return conversion;
}

std::string storedLayoutChange(ByteView originalUnpacked, ByteView rebuiltUnpacked)
{
    if (imageFormOf(originalUnpacked) != Form::Unpacked || imageFormOf(rebuiltUnpacked) != Form::Unpacked)
        return {};
    const UnpackedImage before = readUnpackedImage(originalUnpacked);
    const UnpackedImage after = readUnpackedImage(rebuiltUnpacked);
    if (before.fault != FirmwareFault::None || after.fault != FirmwareFault::None)
        return std::string(describeFault(before.fault != FirmwareFault::None ? before.fault : after.fault));
    if (before.layout.mode != after.layout.mode)
        return "the mode changed";
    if (before.layout.storedEnd != after.layout.storedEnd || before.layout.fileLength != after.layout.fileLength)
        return "the stored content end or the file length changed";
    if (before.hasTable != after.hasTable || before.tableOffset != after.tableOffset ||
        before.moduleSlots.size() != after.moduleSlots.size())
        return "the module table moved or has another number of slots";
    for (std::size_t k = 0; k < before.moduleSlots.size(); ++k) {
        const UnpackedSlot& was = before.moduleSlots[k];
        const UnpackedSlot& is = after.moduleSlots[k];
        if (was.raw != is.raw)
            return slotDetail(k) + ": stored another way";
        if (!std::equal(was.inflated.begin(), was.inflated.end(), is.inflated.begin(), is.inflated.end()))
            continue;
        // The stream and its trailer stay; the zero padding behind the last
        // one may have given way to a grown module.
        const ByteView wasStream = was.stored.first(was.streamLength);
        const ByteView isStream = is.stored.first(is.streamLength);
        if (!std::equal(wasStream.begin(), wasStream.end(), isStream.begin(), isStream.end()))
            return slotDetail(k) + ": stored bytes changed although its content did not";
    }
    return {};
}

std::vector<ModuleRoom> moduleRoomsWith(ByteView unpacked, std::span<const std::size_t> places, ByteView replacement)
{
    std::vector<ModuleRoom> rooms;
    if (imageFormOf(unpacked) != Form::Unpacked)
        return rooms;
    const UnpackedImage image = readUnpackedImage(unpacked);
    if (image.fault != FirmwareFault::None)
        return rooms;
    std::size_t slotStart = image.tableOffset;
    for (std::size_t k = 0; k < image.moduleSlots.size(); ++k) {
        const UnpackedSlot& slot = image.moduleSlots[k];
        const std::size_t slotEnd = slotStart + slot.inflated.size();
        Bytes changed;
        if (!slot.raw)
            for (const std::size_t place : places) {
                const std::size_t from = std::max(place, slotStart);
                const std::size_t to = std::min(place + replacement.size(), slotEnd);
                if (from >= to)
                    continue;
                if (changed.empty())
                    changed.assign(slot.inflated.begin(), slot.inflated.end());
                std::copy(replacement.begin() + static_cast<std::ptrdiff_t>(from - place),
                          replacement.begin() + static_cast<std::ptrdiff_t>(to - place),
                          changed.begin() + static_cast<std::ptrdiff_t>(from - slotStart));
            }
        if (!changed.empty() &&
            !std::equal(changed.begin(), changed.end(), slot.inflated.begin(), slot.inflated.end())) {
            const std::optional<Bytes> stream = deflateRawFixed(changed);
            rooms.push_back(ModuleRoom{k, slot.stored.size(),
                                       stream ? stream->size() + kModuleTrailerSize : std::size_t(-1) / 2,
                                       slot.streamLength});
        }
        slotStart = slotEnd;
    }
    return rooms;
}

SumResult innerSumFor(ByteView file)
{
    SumResult result;
    if (imageFormOf(file) != Form::Unpacked)
        return result;
    const UnpackedImage image = readUnpackedImage(file);
    if (image.fault != FirmwareFault::None) {
        result.fault = image.fault;
        return result;
    }
    const PlainRebuild rebuild = rebuildPlain(image);
    if (rebuild.fault != FirmwareFault::None) {
        result.fault = rebuild.fault;
        return result;
    }
    result.applies = true;
    result.value = wordSum(rebuild.plain, offsets::kSummedFrom, static_cast<std::size_t>(rebuild.layout.plainEnd));
    return result;
}

SumResult outerSumFor(ByteView file)
{
    SumResult result;
    if (imageFormOf(file) != Form::Stored)
        return result;
    const StoredReading reading = readStoredImage(file);
    if (reading.fault == FirmwareFault::None) {
        result.applies = true;
        result.value = readLe32(file, offsets::kOuterSum);
        return result;
    }
    if (reading.fault != FirmwareFault::FamilyOuterSumMismatch) {
        result.fault = reading.fault;
        return result;
    }
    // Only the outer sum failed: try the sum over the writer's stored end
    // (the padding-free end on the 0x400 grid), and accept it only when the
    // image then reads and packs back to itself with that sum in place.
    std::size_t storedEnd = file.size();
    while (storedEnd > 0 && file[storedEnd - 1] == 0xFF)
        --storedEnd;
    storedEnd = std::max((storedEnd + kStoredEndGrid - 1) / kStoredEndGrid * kStoredEndGrid, offsets::kMinimumContent);
    const std::uint32_t candidate = wordSum(file, offsets::kSummedFrom, std::min(storedEnd, file.size()));
    const StoredReading withCandidate = readStoredImage(file, &candidate);
    if (withCandidate.fault != FirmwareFault::None) {
        result.fault = reading.fault;
        return result;
    }
    Bytes expected(file.begin(), file.end());
    writeLe32(expected, offsets::kOuterSum, candidate);
    if (storeImage(withCandidate.plain, withCandidate.layout) != expected) {
        result.fault = FirmwareFault::FamilyRoundTripMismatch;
        return result;
    }
    result.applies = true;
    result.value = candidate;
    return result;
}

}  // namespace lumvo::firmware::family8202
