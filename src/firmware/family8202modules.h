// The module table of an 8202-family plain form: a header, a table of u32
// module offsets relative to the table's end, and the modules, nearly all of
// them raw DEFLATE streams followed by the CRC-32 and length of their
// inflated bytes. The table is found and checked from the image's own bytes;
// its usual place is only tried first.
#pragma once

#include "firmware/containerheader.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace lumvo::firmware::family8202 {

inline constexpr std::size_t kUsualTableOffset = 0x14260;
inline constexpr std::size_t kUsualSlotCount = 27;
inline constexpr std::size_t kMaximumSlots = 256;
inline constexpr std::size_t kModuleTrailerSize = 8;  // u32 CRC-32, u32 inflated length
inline constexpr std::size_t kNoSlot = std::numeric_limits<std::size_t>::max();
// All modules of one image together inflate to at most this many bytes.
inline constexpr std::size_t kMaximumInflatedTotal = std::size_t{256} << 20;

struct ModuleSlot {
    std::size_t offset = 0;        // in the plain form
    std::size_t room = 0;          // up to the next slot's offset; the last slot's up to L
    bool raw = false;              // stored as it is, without compression or trailer
    std::size_t streamLength = 0;  // deflated: the stream and its trailer (the rest of the room is padding)
    std::uint32_t crc = 0;         // CRC-32 of the inflated bytes (the trailer's; a raw slot's worked out)
    std::uint32_t inflatedLength = 0;
    bool trailerHolds = true;  // deflated: the stream inflates to its trailer's CRC-32 and length
};

struct ModuleTable {
    FirmwareFault fault = FirmwareFault::None;
    std::size_t faultSlot = kNoSlot;  // the slot a fault is about, when it is about one
    bool found = false;               // false: no table; the whole content counts as header area
    std::size_t tableOffset = 0;      // T
    std::vector<ModuleSlot> moduleSlots;

    std::size_t firstModule() const { return tableOffset + 4 * moduleSlots.size(); }
    std::size_t rawSlot() const;  // kNoSlot when every slot is deflated
};

// Finds and checks the table in plain [0, plainEnd). When inflated is given
// and the table reads without a fault, it receives every slot's inflated bytes
// (the raw slot's stored bytes), in table order. A module whose trailer does
// not hold is reported as the fault and marked, and the later slots are read
// on, so that every bad one shows.
ModuleTable readModuleTable(ByteView plain, std::size_t plainEnd, std::vector<Bytes>* inflated = nullptr);

// The name the known tools give a slot; empty for the unnamed ones.
std::string_view slotName(std::size_t index);

}  // namespace lumvo::firmware::family8202
