// The reference reader of family8202reference.h, the tool sequence of a
// replacement and the check of a logo change built on it.
#include "family8202reference.h"

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <utility>

namespace lumvo::firmware::testing {

namespace {

std::uint32_t word(const ImageBytes& bytes, std::size_t at)
{
    return bytes[at] + 256u * bytes[at + 1];
}

// True only when the whole text fits from `at` and matches it; the size check comes first, so a
// buffer that is too short gives false instead of being read past its end.
bool holdsText(const ImageBytes& bytes, std::size_t at, const std::string& text)
{
    return at + text.size() <= bytes.size() && std::equal(text.begin(), text.end(), bytes.begin() + std::ptrdiff_t(at));
}

// The modes a stored image's marker fields name, in the order 1 to 4.
std::vector<int> markedModes(const ImageBytes& stored)
{
    // Mode 2 looks at 0x68 while the others look at 0x70, so mode 2 can be named together with
    // mode 1, 3 or 4; readReference then tries each named mode in this order.
    std::vector<int> modes;
    // Shorter files name no mode, and 0x120 covers every field read here, including the four bytes
    // of text at 0x100.
    if (stored.size() < 0x120)
        return modes;
    // Mode 1 has no marker value of its own: it needs a zero field at 0x70 and the text at 0x100,
    // read straight from the stored bytes.
    if (le32(stored, 0x70) == 0 && holdsText(stored, 0x100, "rese"))
        modes.push_back(1);
    if (le32(stored, 0x68) == 0xA5A5A5A5)
        modes.push_back(2);
    if (le32(stored, 0x70) == 0xF5F5F5F5)
        modes.push_back(3);
    if (le32(stored, 0x70) == 0xB1B1B1B1)
        modes.push_back(4);
    return modes;
}

// A module's bytes: a raw DEFLATE stream that ends with an 8-byte trailer
// inside them is a deflated module, anything else a raw one.
ReferenceModule readModule(const ImageBytes& plain, std::size_t from, std::size_t to)
{
    // Every field is first set as for a raw module, so each early return below leaves a consistent
    // raw reading.
    ReferenceModule module;
    module.offset = from;
    module.stored.assign(plain.begin() + std::ptrdiff_t(from), plain.begin() + std::ptrdiff_t(to));
    module.streamLength = module.stored.size();
    module.inflated = module.stored;
    // The zeroed z_stream leaves the allocator fields null, so zlib uses its defaults; window bits
    // of -15 select a raw DEFLATE stream with no zlib header or checksum.
    z_stream stream{};
    if (module.stored.empty() || inflateInit2(&stream, -15) != Z_OK)
        return module;
    // The output starts at 0x10000 bytes and doubles each time it fills. It stops at 64 MiB, and a
    // stream cut off there never reaches Z_STREAM_END, so the module stays raw.
    ImageBytes inflated(0x10000);
    stream.next_in = module.stored.data();
    stream.avail_in = static_cast<uInt>(module.stored.size());
    int status = Z_OK;
    while (status == Z_OK) {
        if (stream.total_out == inflated.size()) {
            if (inflated.size() >= (std::size_t{64} << 20))
                break;
            inflated.resize(inflated.size() * 2);
        }
        // next_out is rebuilt from total_out on every pass because the resize above may move the
        // buffer.
        stream.next_out = inflated.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(inflated.size() - stream.total_out);
        status = inflate(&stream, Z_NO_FLUSH);
        // With output room left, Z_BUF_ERROR means the input ran out before the stream ended, so
        // the bytes are no complete stream. With the buffer full, it only means there was no room,
        // and the loop grows the buffer and goes on.
        if (status == Z_BUF_ERROR && stream.avail_out > 0)
            break;
        if (status == Z_BUF_ERROR)
            status = Z_OK;
    }
    // total_in counts the stored bytes the stream used; the 8-byte trailer must follow right after
    // them.
    const std::size_t streamEnd = stream.total_in;
    inflated.resize(stream.total_out);
    inflateEnd(&stream);
    // A stream that ends but leaves no room for its trailer also counts as raw. For example, 100
    // stored bytes whose stream uses 95 give 95 + 8 = 103 > 100.
    if (status != Z_STREAM_END || streamEnd + 8 > module.stored.size())
        return module;
    module.deflated = true;
    module.streamLength = streamEnd + 8;
    module.inflated = std::move(inflated);
    // The trailer holds two fields: the CRC of the inflated bytes first, then their count.
    module.crcGood = le32(module.stored, streamEnd) == crcOf(module.inflated);
    module.lengthGood = le32(module.stored, streamEnd + 4) == module.inflated.size();
    // Every byte from the end of the trailer up to the next module's start must be zero. For
    // example, a 0x1F0-byte stream in a 0x200-byte slot leaves 8 bytes after its trailer that must
    // all be 0.
    module.zeroAfterTrailer = std::all_of(module.stored.begin() + std::ptrdiff_t(module.streamLength),
                                          module.stored.end(), [](std::uint8_t byte) { return byte == 0; });
    return module;
}

// The modules of a table at tableOffset, or nothing when its entries do not
// start at 0, decrease or run past L.
std::optional<std::vector<ReferenceModule>> readModules(const ReferenceReading& reading, std::size_t tableOffset,
                                                        std::size_t slotCount,
                                                        std::vector<std::uint32_t>* entries = nullptr)
{
    // The table holds slotCount 32-bit entries. Each entry is an offset from the table's end, not
    // from the file's start.
    const std::size_t tableEnd = tableOffset + 4 * slotCount;
    // A table must lie wholly below L; an empty table is rejected.
    if (slotCount == 0 || tableEnd > reading.plainEnd)
        return std::nullopt;
    std::vector<std::uint32_t> offsets;
    for (std::size_t slot = 0; slot < slotCount; ++slot)
        offsets.push_back(le32(reading.plain, tableOffset + 4 * slot));
    // Entries must not decrease, but equal entries are allowed and give empty modules; the last
    // module must start no later than L.
    if (offsets[0] != 0 || !std::is_sorted(offsets.begin(), offsets.end()) ||
        tableEnd + offsets.back() > reading.plainEnd)
        return std::nullopt;
    std::vector<ReferenceModule> modules;
    for (std::size_t slot = 0; slot < slotCount; ++slot) {
        // Each module runs to the start of the next entry, and the last one runs to L. For
        // example, a 27-slot table at 0x14260 ends at 0x142CC, and entries 0 and 0x3000 make
        // module 0 span 0x142CC to 0x172CC.
        const std::size_t to = slot + 1 < slotCount ? tableEnd + offsets[slot + 1] : reading.plainEnd;
        modules.push_back(readModule(reading.plain, tableEnd + offsets[slot], to));
    }
    // Entries are handed back only for a table that passed every check.
    if (entries)
        *entries = offsets;
    return modules;
}

// A table found without a hint must look like the writer's: every module
// deflated with a good trailer but at most one raw one, not all empty.
bool looksLikeTheWritersTable(const std::vector<ReferenceModule>& modules)
{
    // `raw` counts the modules that did not read as deflated, and `stored` adds up their bytes. An
    // empty module reads as raw, so two empty slots already reject the table.
    std::size_t raw = 0, stored = 0;
    for (const ReferenceModule& module : modules) {
        raw += module.deflated ? 0 : 1;
        stored += module.stored.size();
        // One deflated module with a bad trailer rejects the whole table at once.
        if (module.deflated && !module.trailerGood())
            return false;
    }
    return raw <= 1 && stored > 0;
}

void readTable(ReferenceReading& reading, const TableHint& hint)
{
    // With a hinted offset, only that place is tried, and it is accepted on the structure checks
    // alone. Without a hint, 0x14260 is tried first, then each 4-aligned offset from 0x120 whose
    // first entry is 0, and each of these must also look like the writer's table. The first
    // candidate that passes wins.
    std::vector<std::size_t> candidates;
    if (hint.offset) {
        candidates.push_back(*hint.offset);
    } else {
        candidates.push_back(0x14260);
        // The scan stops where a whole table would no longer fit below L; 0x14260 is skipped here
        // because it was already tried first.
        for (std::size_t at = 0x120; at + 4 * hint.slotCount <= reading.plainEnd; at += 4)
            if (at != 0x14260 && le32(reading.plain, at) == 0)
                candidates.push_back(at);
    }
    for (const std::size_t at : candidates) {
        std::vector<std::uint32_t> entries;
        auto modules = readModules(reading, at, hint.slotCount, &entries);
        if (!modules || (!hint.offset && !looksLikeTheWritersTable(*modules)))
            continue;
        reading.tableFound = true;
        reading.tableOffset = at;
        reading.slotCount = hint.slotCount;
        reading.tableEntries = std::move(entries);
        reading.modules = std::move(*modules);
        return;
    }
    // This is reached only when no candidate passed, so tableFound stays false and the modules
    // stay empty.
    reading.problem = "no module table";
}

// E: from the last byte that is not 0xFF rounded up to 0x400 (never below
// 0x400), shortened word by word until the outer sum matches.
void findStoredEnd(const ImageBytes& stored, ReferenceReading& reading)
{
    // `last` ends just past the last byte that is not 0xFF, so a file of nothing but 0xFF gives 0.
    std::size_t last = stored.size();
    while (last > 0 && stored[last - 1] == 0xFF)
        --last;
    // The min keeps the end inside the file, and the mask makes it even so the word walk stays
    // aligned. For example, a 0x3FF-byte file gives max 0x400, then min 0x3FF, then 0x3FE.
    std::size_t end = std::min(std::max<std::size_t>(0x400, roundUpTo(last, 0x400)), stored.size()) & ~std::size_t{1};
    const std::size_t start = end;
    // The walk takes one trailing word off the running sum at a time instead of summing again, so
    // it treats referenceSum as a sum of these words; uint32 arithmetic wraps the same way in both
    // directions.
    std::uint32_t sum = referenceSum(stored, 0x50, end);
    while (sum != le32(stored, 0x20) && end > 0x50) {
        end -= 2;
        sum -= word(stored, end);
    }
    reading.outerSumHolds = sum == le32(stored, 0x20);
    // When no end matched, E stays at the rounded start, and the false outerSumHolds makes
    // readReference report a problem.
    reading.storedEnd = reading.outerSumHolds ? end : start;
}

// L: the transform undone below E, then shortened from E word by word, at
// most 0x400 bytes, until the inner sum matches; the plain form is then
// the transform undone below L.
void findPlainEnd(const ImageBytes& stored, ReferenceReading& reading)
{
    // `wide` has the transform undone over everything below E, so the inner sum field at 0x40 and
    // the walk both see plain bytes before L is known.
    const ImageBytes wide = transformBelow(stored, reading.mode, reading.storedEnd);
    const std::uint32_t inner = le32(wide, 0x40);
    std::size_t end = reading.storedEnd;
    // The walk goes no lower than 0x50 and no more than 0x400 bytes below E. For example, E 0x1400
    // gives a floor of 0x1000, and E 0x400 gives 0x50.
    const std::size_t lowest = std::max<std::size_t>(0x50, end > 0x400 ? end - 0x400 : 0);
    std::uint32_t sum = referenceSum(wide, 0x50, end);
    while (sum != inner && end > lowest) {
        end -= 2;
        sum -= word(wide, end);
    }
    reading.innerSumHolds = sum == inner;
    reading.plainEnd = reading.innerSumHolds ? end : reading.storedEnd;
    // The plain form comes from a second transform with L as its limit, not from cutting `wide`.
    reading.plain = transformBelow(stored, reading.mode, reading.plainEnd);
}

}  // namespace

ReferenceReading readReference(const ImageBytes& stored, const TableHint& hint)
{
    std::optional<ReferenceReading> chosen;
    // Each mode gets a fresh reading, with its own E and L found from scratch.
    for (const int mode : markedModes(stored)) {
        ReferenceReading reading;
        reading.mode = mode;
        findStoredEnd(stored, reading);
        findPlainEnd(stored, reading);
        // A mode whose plain form lacks the text at 0x100 is dropped, whatever its sums say.
        if (!holdsText(reading.plain, 0x100, "rese"))
            continue;
        const bool holds = reading.outerSumHolds && reading.innerSumHolds;
        // The first mode that shows the text is kept as a fallback, and only a mode whose sums
        // both hold replaces it. For example, if modes 2 and 3 are named and mode 2 shows the text
        // but fails its outer sum, a mode 3 that holds is chosen.
        if (!chosen || (holds && !(chosen->outerSumHolds && chosen->innerSumHolds)))
            chosen = std::move(reading);
        if (holds)
            break;
    }
    if (!chosen) {
        ReferenceReading none;
        none.problem = "no mode's marker";
        return none;
    }
    ReferenceReading reading = std::move(*chosen);
    // The bytes from E on are kept even when a sum fails; E never passes the file's size, because
    // findStoredEnd's min caps it.
    reading.afterStoredEnd.assign(stored.begin() + std::ptrdiff_t(reading.storedEnd), stored.end());
    // The table is read only when both sums hold; otherwise tableFound stays false and there are
    // no modules.
    if (!reading.outerSumHolds || !reading.innerSumHolds)
        reading.problem = "a sum does not hold";
    else
        readTable(reading, hint);
    return reading;
}

UnpackedParts splitUnpacked(const ImageBytes& unpacked)
{
    UnpackedParts parts;
    // The record's final 0x40-byte block starts with the text, and the record's whole length is at
    // 0x08 of that block.
    if (unpacked.size() < 0x40 || !holdsText(unpacked, unpacked.size() - 0x40, "LVFW8202"))
        return parts;
    const std::size_t length = le32(unpacked, unpacked.size() - 0x40 + 0x08);
    // The length must cover at least that final block and must not exceed the file; otherwise both
    // parts stay empty. For example, a 0x100040-byte file with length 0x40 splits into 0x100000
    // content bytes and a 0x40-byte record.
    if (length < 0x40 || length > unpacked.size())
        return parts;
    parts.recordFound = true;
    const auto split = unpacked.end() - std::ptrdiff_t(length);
    parts.content.assign(unpacked.begin(), split);
    parts.record.assign(split, unpacked.end());
    return parts;
}

std::string differenceOf(const ImageBytes& got, const ImageBytes& wanted)
{
    // Equal inputs give an empty string, which is what the tests compare against.
    if (got == wanted)
        return {};
    // The comparison stops at the shorter input, so when one input is a prefix of the other, the
    // offset reported is the shorter length; std::hex is still set, so it prints in hex.
    const auto [mismatch, unused] = std::mismatch(got.begin(), got.end(), wanted.begin(), wanted.end());
    std::ostringstream text;
    text << "0x" << std::hex << got.size() << " bytes instead of 0x" << wanted.size() << ", first difference at 0x"
         << (mismatch - got.begin());
    return text.str();
}

ToolSequence replaceThroughTools(const TempFolder& folder, const ImageBytes& firmware,
                                 const std::function<void(ImageBytes&)>& change)
{
    ToolSequence sequence;
    // A step fails on a nonzero exit or on any stderr text, even with exit 0. The first failing
    // step is recorded, and the sequence returns with whatever outputs were read so far.
    const auto failed = [&](const std::string& step, const ToolRun& run) {
        if (run.exitCode == 0 && run.err.empty())
            return false;
        sequence.failure = step + " exited " + std::to_string(run.exitCode) + ": " + run.err;
        return true;
    };
    const auto input = folder / "firmware.bin";
    writeBytes(input, firmware);
    const ToolRun unpack =
        runTool("lib02L.dll", {"0x70", input.string(), (folder / "ROML.bin").string()}, folder.path());
    if (failed("unpacking", unpack))
        return sequence;
    // A missing ROML.bin reads as empty bytes, which splitUnpacked rejects just below.
    sequence.unpacked = readBytes(folder / "ROML.bin").value_or(ImageBytes{});
    UnpackedParts parts = splitUnpacked(sequence.unpacked);
    if (!parts.recordFound) {
        sequence.failure = "the unpacked file ends in no layout record";
        return sequence;
    }
    std::filesystem::remove(folder / "ROML.bin");
    // `change` edits the content in place, and the unchanged record is appended after it, so ROMN
    // is the unpacked form with new content; the refusal cases expect lib02L.dll to refuse a
    // changed length.
    change(parts.content);
    parts.content.insert(parts.content.end(), parts.record.begin(), parts.record.end());
    writeBytes(folder / "ROMN", parts.content);
    // The steps run in this order. A failure names the tool and its last argument, such as
    // "libchs.dll 64".
    const std::vector<std::pair<std::string, std::vector<std::string>>> steps{
        {"libchs.dll", {(folder / "ROMN").string(), "64"}},
        {"lib02L.dll", {"0x70", (folder / "ROMN").string(), (folder / "ROMN1").string()}},
        {"libchs.dll", {(folder / "ROMN1").string(), "32"}}};
    for (const auto& [tool, arguments] : steps)
        if (failed(tool + " " + arguments.back(), runTool(tool, arguments, folder.path())))
            return sequence;
    // The packed bytes are read only after every step has passed.
    sequence.packed = readBytes(folder / "ROMN1").value_or(ImageBytes{});
    return sequence;
}

LogoChange checkLogoChange(const GeneratedImage& image, const ImageBytes& changedFile)
{
    LogoChange change;
    std::ostringstream fault;
    // Both images are read with the generator's table offset and slot count, so no table search
    // takes place.
    const TableHint hint{image.tableOffset, image.slotCount};
    change.original = readReference(image.stored, hint);
    change.changed = readReference(changedFile, hint);
    const ReferenceReading& was = change.original;
    const ReferenceReading& now = change.changed;
    // value() throws when the image has no logo, so callers must pass images that have one.
    const GeneratedStill& logo = image.logo.value();
    // The same span check serves plain offsets for a header logo and inflated offsets for a module
    // logo.
    const auto inLogo = [&](std::size_t at) {
        return at >= logo.place.offset && at < logo.place.offset + logo.bytes.size();
    };
    // The four bytes of each sum field at 0x20 and 0x40 may differ, since changing any summed byte
    // changes them.
    const auto inSums = [](std::size_t at) { return (at >= 0x20 && at < 0x24) || (at >= 0x40 && at < 0x44); };
    // Only the first whole-image fault is reported; each later check runs only while the fault is
    // still empty.
    if (!was.problem.empty()) {
        fault << "the original image does not read: " << was.problem;
    } else if (!now.problem.empty()) {
        fault << "the changed image does not read: " << now.problem << " (mode " << now.mode << ", outer sum "
              << now.outerSumHolds << ", inner sum " << now.innerSumHolds << ")";
    } else if (changedFile.size() != image.stored.size()) {
        fault << "the file is " << changedFile.size() << " bytes long, not " << image.stored.size();
    } else if (now.mode != was.mode || now.storedEnd != was.storedEnd) {
        fault << "mode " << now.mode << " and E 0x" << std::hex << now.storedEnd << " instead of mode " << std::dec
              << was.mode << " and E 0x" << std::hex << was.storedEnd;
    } else if (now.afterStoredEnd != was.afterStoredEnd) {
        fault << "bytes after E changed";
    } else if (now.modules.size() != was.modules.size()) {
        fault << "the table has " << now.modules.size() << " slots";
    }
    // The header area is the plain bytes below the table; the loop reports the first byte that
    // changed outside the sums and, for a header logo, outside the logo.
    for (std::size_t at = 0; fault.str().empty() && at < image.tableOffset; ++at)
        if (now.plain[at] != was.plain[at] && !inSums(at) && !(logo.place.where == StillWhere::Header && inLogo(at)))
            fault << "header byte 0x" << std::hex << at << " changed";
    if (logo.place.where == StillWhere::Header && fault.str().empty())
        change.logoNow.assign(now.plain.begin() + std::ptrdiff_t(logo.place.offset),
                              now.plain.begin() + std::ptrdiff_t(logo.place.offset + logo.bytes.size()));
    for (std::size_t slot = 0; fault.str().empty() && slot < was.modules.size(); ++slot) {
        const ReferenceModule& before = was.modules[slot];
        const ReferenceModule& after = now.modules[slot];
        // For a RawSlot logo, every module that is not deflated counts as holding it.
        const bool holdsLogo = (logo.place.where == StillWhere::Module && logo.place.slot == slot) ||
                               (logo.place.where == StillWhere::RawSlot && !before.deflated);
        if (after.deflated != before.deflated) {
            fault << "module " << slot << " is no longer " << (before.deflated ? "deflated" : "raw");
        } else if (after.deflated && !after.trailerGood()) {
            fault << "module " << slot << ": CRC " << after.crcGood << ", length " << after.lengthGood
                  << ", zero bytes after the trailer " << after.zeroAfterTrailer;
        } else if (after.inflated.size() != before.inflated.size()) {
            fault << "module " << slot << " inflates to " << after.inflated.size() << " bytes, not "
                  << before.inflated.size();
        } else if (!holdsLogo && after.stream() != before.stream()) {
            fault << "module " << slot << " was stored again";
        }
        // The sizes are equal here whenever the fault is empty, so both indexes stay in range. A
        // fault in one slot also stops the checks of all later slots.
        for (std::size_t at = 0; fault.str().empty() && at < before.inflated.size(); ++at)
            if (after.inflated[at] != before.inflated[at] && !(holdsLogo && inLogo(at)))
                fault << "module " << slot << " changed at 0x" << std::hex << at << " of its inflated bytes";
        // With several raw slots, each passing slot overwrites logoNow, so the last one wins.
        if (holdsLogo && fault.str().empty())
            change.logoNow.assign(after.inflated.begin() + std::ptrdiff_t(logo.place.offset),
                                  after.inflated.begin() + std::ptrdiff_t(logo.place.offset + logo.bytes.size()));
    }
    change.fault = fault.str();
    return change;
}

}  // namespace lumvo::firmware::testing
