// Finding the module table. A table is recognised by what only a real one
// shows: a first offset of 0 and, right behind the table, a first module that
// inflates to the CRC-32 and length of its own trailer. Once recognised,
// every other fault of the table or a module is reported, not passed over.
#include "firmware/family8202modules.h"

#include "firmware/littleendian.h"
#include "firmware/rawdeflate.h"
#include "firmware/zlibbody.h"

#include <array>
#include <optional>

namespace lumvo::firmware::family8202 {

namespace {

constexpr std::array<std::string_view, 17> kKnownSlotNames{"dvd",     "mpeg",      "jpeg",   "ap1", "cdrom",   "iop",
                                                           "iop_rst", "drv_other", "srvdsp", "ap2", "ap3",     "free",
                                                           "rom3",    "mp4",       "wma",    "dvb", "dvd_ipod"};

// The earliest place a table can start: after `reserved area`.
constexpr std::size_t kEarliestTable = 0x110;
// The shortest module a table's first slot can hold: a stream of a few
// bytes (it must inflate to something) and its trailer.
constexpr std::size_t kSmallestModule = kModuleTrailerSize + 3;

enum class SlotReading { Deflated, NotDeflate, TrailerWrong, TooLong };

struct SlotContent {
    SlotReading reading = SlotReading::NotDeflate;
    std::size_t streamLength = 0;
    std::uint32_t crc = 0;
    std::uint32_t length = 0;
};

// Inflates a slot's room; its bytes are appended to output only when the
// stream ends with a trailer that matches them.
SlotContent readSlot(ByteView room, std::size_t outputLimit, Bytes& output)
{
    SlotContent content;
    if (!mayStartRawStream(room))
        return content;
    const std::size_t start = output.size();
    const RawInflation inflation = inflateRaw(room, outputLimit, output);
    if (inflation.status == RawInflateStatus::TooLong) {
        content.reading = SlotReading::TooLong;
        return content;
    }
    if (inflation.status != RawInflateStatus::Ended || inflation.consumed + kModuleTrailerSize > room.size())
        return content;
    const ByteView inflated = ByteView(output).subspan(start);
    content.streamLength = inflation.consumed + kModuleTrailerSize;
    content.crc = readLe32(room, inflation.consumed);
    content.length = readLe32(room, inflation.consumed + 4);
    const bool matches = content.length == inflated.size() && content.crc == crc32Of(inflated);
    content.reading = matches ? SlotReading::Deflated : SlotReading::TrailerWrong;
    if (!matches)
        output.resize(start);
    return content;
}

std::vector<std::size_t> entriesAt(ByteView plain, std::size_t tableOffset, std::size_t slotCount)
{
    std::vector<std::size_t> entries(slotCount);
    for (std::size_t k = 0; k < slotCount; ++k)
        entries[k] = readLe32(plain, tableOffset + 4 * k);
    return entries;
}

// A table at tableOffset with slotCount slots when the first module behind it
// inflates to its trailer and holds something; nullopt otherwise. Faults of
// a recognised table are set on the result.
std::optional<ModuleTable> tableAt(ByteView plain, std::size_t plainEnd, std::size_t tableOffset, std::size_t slotCount,
                                   std::vector<Bytes>* inflated)
{
    const std::size_t first = tableOffset + 4 * slotCount;
    if (slotCount == 0 || first >= plainEnd || readLe32(plain, tableOffset) != 0)
        return std::nullopt;
    const std::vector<std::size_t> entries = entriesAt(plain, tableOffset, slotCount);
    for (const std::size_t entry : entries)
        if (entry > plainEnd - first)
            return std::nullopt;
    const std::size_t firstRoom = slotCount > 1 ? entries[1] : plainEnd - first;
    if (firstRoom > plainEnd - first)
        return std::nullopt;
    Bytes probe;
    const SlotContent firstSlot = readSlot(plain.subspan(first, firstRoom), kMaximumInflatedTotal, probe);
    if (firstSlot.reading != SlotReading::Deflated || firstSlot.length == 0)
        return std::nullopt;

    ModuleTable table;
    table.found = true;
    table.tableOffset = tableOffset;
    for (std::size_t k = 1; k < slotCount; ++k)
        if (entries[k] < entries[k - 1]) {
            table.fault = FirmwareFault::FamilyModuleTableInvalid;
            table.faultSlot = k;
            return table;
        }

    std::vector<Bytes> modules(slotCount);
    std::size_t budget = kMaximumInflatedTotal;
    bool rawSeen = false;
    for (std::size_t k = 0; k < slotCount; ++k) {
        ModuleSlot slot;
        slot.offset = first + entries[k];
        slot.room = (k + 1 < slotCount ? first + entries[k + 1] : plainEnd) - slot.offset;
        const ByteView room = plain.subspan(slot.offset, slot.room);
        const SlotContent content = readSlot(room, budget, modules[k]);
        const auto fail = [&](FirmwareFault fault) {
            table.fault = fault;
            table.faultSlot = k;
            return table;
        };
        switch (content.reading) {
        case SlotReading::Deflated:
            slot.streamLength = content.streamLength;
            slot.crc = content.crc;
            slot.inflatedLength = content.length;
            break;
        case SlotReading::TrailerWrong:
            if (table.fault == FirmwareFault::None) {
                table.fault = FirmwareFault::FamilyModuleCrcMismatch;
                table.faultSlot = k;
            }
            slot.streamLength = content.streamLength;
            slot.crc = content.crc;
            slot.inflatedLength = content.length;
            slot.trailerHolds = false;
            break;
        case SlotReading::TooLong:
            return fail(FirmwareFault::AbsurdUnpackedLength);
        case SlotReading::NotDeflate:
            // One slot may be stored as it is (an empty room is no DEFLATE
            // stream either and counts as that slot too).
            if (rawSeen)
                return fail(FirmwareFault::FamilyModuleNotInflating);
            rawSeen = true;
            slot.raw = true;
            slot.streamLength = slot.room;
            slot.crc = crc32Of(room);
            slot.inflatedLength = static_cast<std::uint32_t>(slot.room);
            if (slot.room > budget)
                return fail(FirmwareFault::AbsurdUnpackedLength);
            modules[k].assign(room.begin(), room.end());
            break;
        }
        budget -= modules[k].size();
        table.moduleSlots.push_back(slot);
    }
    if (inflated && table.fault == FirmwareFault::None)
        *inflated = std::move(modules);
    return table;
}

}  // namespace

std::size_t ModuleTable::rawSlot() const
{
    for (std::size_t k = 0; k < moduleSlots.size(); ++k)
        if (moduleSlots[k].raw)
            return k;
    return kNoSlot;
}

ModuleTable readModuleTable(ByteView plain, std::size_t plainEnd, std::vector<Bytes>* inflated)
{
    plainEnd = std::min(plainEnd, plain.size());
    if (auto table = tableAt(plain, plainEnd, kUsualTableOffset, kUsualSlotCount, inflated))
        return *table;
    // Anywhere else: every 4-aligned zero word after `reserved area` may
    // start a table; the slot count is where the first module begins. An
    // entry pointing past the content rules out that count and every larger
    // one, and a first byte that cannot start a DEFLATE stream rules out one
    // count cheaply.
    for (std::size_t tableOffset = kEarliestTable; tableOffset + 4 < plainEnd; tableOffset += 4) {
        if (readLe32(plain, tableOffset) != 0)
            continue;
        std::size_t largestEntry = 0;
        for (std::size_t slotCount = 1; slotCount <= kMaximumSlots; ++slotCount) {
            const std::size_t first = tableOffset + 4 * slotCount;
            if (first >= plainEnd)
                break;
            if (slotCount > 1)
                largestEntry = std::max<std::size_t>(largestEntry, readLe32(plain, first - 4));
            if (largestEntry > plainEnd - first)
                break;
            // With two slots or more, the second entry is the first module's
            // room, which holds at least a stream and its trailer: a run of
            // zero words (common in padding) rules out every larger count.
            if (slotCount == 2 && readLe32(plain, tableOffset + 4) < kSmallestModule)
                break;
            if (!mayStartRawStream(plain.subspan(first, plainEnd - first)))
                continue;
            if (auto table = tableAt(plain, plainEnd, tableOffset, slotCount, inflated))
                return *table;
        }
    }
    return ModuleTable{};
}

std::string_view slotName(std::size_t index)
{
    return index < kKnownSlotNames.size() ? kKnownSlotNames[index] : std::string_view{};
}

}  // namespace lumvo::firmware::family8202
