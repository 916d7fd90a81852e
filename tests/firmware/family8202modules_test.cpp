// The module table of 8202-family images through lib02L.dll and libchs.dll
// run as programs: a changed logo inside a deflated module is deflated again
// and either keeps its room or moves the later modules, images whose modules
// or table are broken and contents that would grow past E are refused with
// nothing written, and --info names every module and still. The test's own
// reader judges every output; its agreement with the generator is checked
// first, so that neither can hide a fault of the other.
#include "family8202reference.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace lumvo::firmware::testing {
namespace {

// Formats value as lowercase hex with a 0x prefix, so 0x14260 gives "0x14260"; the --info check
// strips the prefix with substr(2) so that it can allow leading zeros.
std::string hexText(std::size_t value)
{
    std::ostringstream text;
    text << "0x" << std::hex << value;
    return text.str();
}

// Each recipe instance first checks that both ffmpeg stills exist, so a run without ffmpeg stops
// here with a message instead of failing later inside image generation.
class Family8202Fixtures : public ::testing::TestWithParam<ImageRecipe> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(stockLogo().empty()) << "ffmpeg could not make the test logo";
        ASSERT_FALSE(secondStillPicture().empty()) << "ffmpeg could not make the second still";
    }
};

// The reader finds the table without being told where it is (at 0x14260 or
// by scanning the header) and every fact the generator wrote.
TEST_P(Family8202Fixtures, ReferenceReaderReadsWhatTheGeneratorWrote)
{
    const GeneratedImage image = makeStockImage(GetParam());
    // Only the slot count is passed, not the table offset, so the reader must locate the table
    // itself; its answer is then compared with the generator's tableOffset.
    const ReferenceReading reading = readReference(image.stored, TableHint{.slotCount = image.slotCount});
    ASSERT_EQ(reading.problem, "");
    EXPECT_EQ(reading.mode, image.mode);
    EXPECT_EQ(reading.storedEnd, image.storedEnd);
    // Zero bytes at the content's end look like fill in modes 1 and 2; modes 3 and 4 key them.
    if (image.mode >= 3) {
        EXPECT_EQ(reading.plainEnd, image.plainEnd);
    }
    // In modes 1 and 2 the reader may count trailing zero fill as content, so its plainEnd may lie
    // anywhere from the generator's value up to storedEnd; these two bounds allow exactly that.
    EXPECT_GE(reading.plainEnd, image.plainEnd);
    EXPECT_LE(reading.plainEnd, image.storedEnd);
    EXPECT_EQ(differenceOf(reading.plain, image.plain), "");
    // Everything past storedEnd must come back byte for byte, so the reader may not treat any of
    // it as content.
    EXPECT_TRUE(reading.afterStoredEnd ==
                ImageBytes(image.stored.begin() + std::ptrdiff_t(image.storedEnd), image.stored.end()));
    ASSERT_TRUE(reading.tableFound);
    EXPECT_EQ(reading.tableOffset, image.tableOffset);
    // ASSERT rather than EXPECT, because the loop below indexes both module lists by the same
    // slot.
    ASSERT_EQ(reading.modules.size(), image.modules.size());
    for (std::size_t slot = 0; slot < image.modules.size(); ++slot) {
        SCOPED_TRACE("module " + std::to_string(slot));
        const ReferenceModule& read = reading.modules[slot];
        const GeneratedModule& written = image.modules[slot];
        EXPECT_EQ(read.offset, written.offset);
        EXPECT_EQ(read.deflated, !written.raw);
        EXPECT_EQ(read.streamLength, written.streamLength);
        // Each module's stored bytes must equal what was written, with one exception: the last
        // slot is excused from this comparison.
        EXPECT_TRUE(std::equal(written.stored.begin(), written.stored.end(), read.stored.begin(), read.stored.end()) ||
                    slot + 1 == image.modules.size());
        EXPECT_EQ(differenceOf(read.inflated, written.inflated), "");
        // Raw modules have no trailer to judge; every deflated module must have a trailer the
        // reader accepts.
        EXPECT_TRUE(written.raw || read.trailerGood());
    }
}

// One instance per recipe, named after the recipe, so recipe names must be unique and valid as
// gtest names.
INSTANTIATE_TEST_SUITE_P(Recipes, Family8202Fixtures, ::testing::ValuesIn(imageRecipes()),
                         [](const auto& info) { return info.param.name; });

// The markers are the plain form's zero bytes and `rese` seen through each
// transform, as the format's notes report them.
struct MarkerCase {
    // The transform mode of the image under test, 1 to 4.
    int mode;
    // Offset in the stored image of the 32-bit little-endian word that marks the mode.
    std::size_t field;
    std::uint32_t value;
    // Offset where the four bytes of reseSeen must appear. It is 0x114 in mode 2 and 0x100 in the
    // other modes.
    std::size_t reseAt;
    ImageBytes reseSeen;
};

// Prints only the mode, so gtest does not dump the byte vector into every failure message.
void PrintTo(const MarkerCase& marker, std::ostream* stream)
{
    *stream << "mode " << marker.mode;
}

class Family8202Markers : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(Family8202Markers, StoredFormShowsTheModesMarker)
{
    const MarkerCase& marker = GetParam();
    // The image has no logo (.logo is empty) and three slots, with slot 1 raw; only the fixed
    // header area matters here.
    const ImageRecipe recipe{.name = "Markers", .mode = marker.mode, .slotCount = 3, .rawSlot = 1, .logo = {}};
    const GeneratedImage image = makeImage(recipe, {});
    // For example, in mode 4 the word at 0x70 must read 0xB1B1B1B1, and the bytes at 0x100 must be
    // 97 80 96 80.
    EXPECT_EQ(le32(image.stored, marker.field), marker.value);
    EXPECT_TRUE(std::equal(marker.reseSeen.begin(), marker.reseSeen.end(),
                           image.stored.begin() + std::ptrdiff_t(marker.reseAt)));
    // The first 0x28 bytes are never transformed (the outer sum aside, they are the plain form's).
    EXPECT_TRUE(std::equal(image.stored.begin(), image.stored.begin() + 0x28, image.plain.begin()));
    // Comparing a bool with mode <= 2 checks both directions: 0x28 to 0x40 must equal the plain
    // form in modes 1 and 2, and must differ in modes 3 and 4.
    EXPECT_EQ(std::equal(image.stored.begin() + 0x28, image.stored.begin() + 0x40, image.plain.begin() + 0x28),
              marker.mode <= 2);
}

INSTANTIATE_TEST_SUITE_P(Modes, Family8202Markers,
                         ::testing::Values(MarkerCase{1, 0x70, 0, 0x100, {'r', 'e', 's', 'e'}},
                                           MarkerCase{2, 0x68, 0xA5A5A5A5, 0x114, {0xD7, 0xC0, 0xD6, 0xC0}},
                                           MarkerCase{3, 0x70, 0xF5F5F5F5, 0x100, {0xD7, 0xC0, 0xD6, 0xC0}},
                                           MarkerCase{4, 0x70, 0xB1B1B1B1, 0x100, {0x97, 0x80, 0x96, 0x80}}),
                         [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

// A busy picture that deflates hardly at all, and a quiet one of the same
// length (zero bytes stuffed before its end code) that deflates to little:
// putting the busy one where the quiet one was makes its module grow by
// about 0x190 bytes, less than 0x400.
const ImageBytes& busyStill()
{
    // Made once per process, the first time it is asked for; it is empty if ffmpeg failed, and
    // every caller checks for that.
    static const ImageBytes still = ffmpegLogo("testsrc=size=64x32", "-q:v 10");
    return still;
}

const ImageBytes& quietStill()
{
    // Built once; the result is empty if either picture is missing, or if the green picture is
    // already longer than the busy one, because no padding can then equalise them.
    static const ImageBytes still = [] {
        ImageBytes picture = ffmpegLogo("color=c=green:size=48x32");
        if (picture.empty() || busyStill().empty() || picture.size() > busyStill().size())
            return ImageBytes{};
        // The zeros go in just before the last four bytes. For example, a 0x300-byte green picture
        // and a 0x900-byte busy one get 0x600 zeros, which gives both the same length.
        picture.insert(picture.end() - 4, busyStill().size() - picture.size(), 0x00);
        return picture;
    }();
    return still;
}

// Content is taken by value, so the caller's copy stays as it was. The precondition is that
// image.logo is set and that the logo fits at its unpacked offset.
ImageBytes withLogo(ImageBytes content, const GeneratedImage& image, const ImageBytes& logo)
{
    std::copy(logo.begin(), logo.end(), content.begin() + std::ptrdiff_t(image.logo->unpackedOffset));
    return content;
}

struct RoomCase {
    std::string name;
    ImageRecipe recipe;
    // Functions rather than bytes, so the ffmpeg stills are made when the test runs, not when the
    // cases are built.
    std::function<const ImageBytes&()> oldLogo, newLogo;
    bool fits;  // the new module's stream and trailer fit the old one's room
};

void PrintTo(const RoomCase& room, std::ostream* stream)
{
    *stream << room.name;
}

class Family8202ModuleRooms : public ::testing::TestWithParam<RoomCase> {};

TEST_P(Family8202ModuleRooms, ChangedModuleIsDeflatedAgainAndOnlyWhatFollowsItMoves)
{
    const RoomCase& room = GetParam();
    const ImageBytes& oldLogo = room.oldLogo();
    const ImageBytes& newLogo = room.newLogo();
    ASSERT_FALSE(oldLogo.empty() || newLogo.empty()) << "ffmpeg could not make the stills";
    ASSERT_EQ(oldLogo.size(), newLogo.size());
    const GeneratedImage image = makeImage(room.recipe, oldLogo);
    const std::size_t slot = image.logo->place.slot;
    ImageBytes newModule = image.modules[slot].inflated;
    std::copy(newLogo.begin(), newLogo.end(), newModule.begin() + std::ptrdiff_t(image.logo->place.offset));
    // The premise of the case is checked on the test's own deflate. For example, with an old
    // stored size of 0x400, a new stream of 0x3F0 plus the 8-byte trailer fits. If a different
    // ffmpeg output flips the premise, the test fails here rather than at the table check.
    ASSERT_EQ(rawDeflate(newModule).size() + 8 <= image.modules[slot].stored.size(), room.fits)
        << "the case does not make the room it is named for";

    TempFolder folder;
    // The tools are run in the temporary folder on the stored image, and the lambda edits the
    // unpacked content between their steps; only the logo bytes change.
    const ToolSequence sequence = replaceThroughTools(
        folder, image.stored, [&](ImageBytes& content) { content = withLogo(content, image, newLogo); });
    ASSERT_EQ(sequence.failure, "");
    // Both the original and the packed result are read back by the test's own reader, which yields
    // the table entries compared below.
    const LogoChange change = checkLogoChange(image, sequence.packed);
    ASSERT_EQ(change.fault, "");
    EXPECT_TRUE(change.logoNow == newLogo);
    const std::vector<std::uint32_t>& before = change.original.tableEntries;
    const std::vector<std::uint32_t>& after = change.changed.tableEntries;
    // If the module fits, the whole table must be identical. Otherwise, entries up to and
    // including the changed slot stay put, and every later entry must move strictly upward.
    if (room.fits) {
        EXPECT_EQ(after, before) << "a module moved although the changed one fits its room";
    } else {
        for (std::size_t other = 0; other < before.size(); ++other) {
            if (other <= slot) {
                EXPECT_EQ(after[other], before[other]) << "module " << other << " moved";
            } else {
                EXPECT_GT(after[other], before[other]) << "module " << other << " did not make room";
            }
        }
    }
    EXPECT_TRUE(ffmpegDecodes(change.logoNow)) << "the new logo does not decode";
}

// Three rooms. Mode 3 with a stock-length logo that must fit. Mode 2 in 1 MiB flash, where the
// quiet still is replaced by the busy one. Mode 4 with a header of 0x14260 bytes and the logo in
// slot 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, Family8202ModuleRooms,
    ::testing::Values(RoomCase{"StreamShrinksInItsRoom",
                               {.name = "Shrinks", .mode = 3, .logo = {StillWhere::Module, 4, 0x200}},
                               stockLogo,
                               newLogoOfStockLength,
                               true},
                      RoomCase{"StreamOutgrowsItsRoom",
                               {.name = "Outgrows",
                                .mode = 2,
                                .logo = {StillWhere::Module, 3, 0x100},
                                .endInBlock = 0x10,
                                .flashSize = 1 << 20},
                               quietStill,
                               busyStill,
                               false},
                      RoomCase{"FullHeaderStreamOutgrowsItsRoom",
                               {.name = "FullHeaderOutgrows",
                                .mode = 4,
                                .headerLength = 0x14260,
                                .logo = {StillWhere::Module, 10, 0x40},
                                .endInBlock = 0x30},
                               quietStill,
                               busyStill,
                               false}),
    [](const auto& info) { return info.param.name; });

// A refused image: exit 1, one stderr line naming the file and saying what
// is wrong, no OUT and no temporary file, the input unchanged.
struct ModuleRefusal {
    std::string name;
    std::function<ImageBytes()> make;  // the input of lib02L.dll 0x70 IN OUT
    std::string why;                   // a regular expression the line (without the path) must match
    bool saysByHowMuch = false;        // the line gives a number of bytes
};

void PrintTo(const ModuleRefusal& refusal, std::ostream* stream)
{
    *stream << refusal.name;
}

// The image again, from a changed plain form, with both sums made to fit.
ImageBytes storedWithSums(ImageBytes plain, const GeneratedImage& image)
{
    // The sum at 0x40 covers 0x50 up to plainEnd, so it is recomputed after any edit there. The
    // stored form is then rebuilt in the image's own mode and length.
    putLe32(plain, 0x40, referenceSum(plain, 0x50, image.plainEnd));
    return storeImage(plain, image.mode, image.plainEnd);
}

std::vector<ModuleRefusal> moduleRefusals()
{
    // A mode 4 image whose logo sits in the raw slot, so that module 6 and the table can be spoilt
    // without touching the logo.
    const ImageRecipe sound{.name = "Sound", .mode = 4, .logo = {StillWhere::RawSlot, 0, 0x10}};
    return {
        {"TrailerCrcWrong",
         [=] {
             const GeneratedImage image = makeStockImage(sound);
             ImageBytes plain = image.plain;
             const GeneratedModule& module = image.modules[6];
             // Flips one bit near the end of module 6's stream. Because the sums are remade, only
             // the module's own check can notice the change.
             plain[module.offset + module.streamLength - 8] ^= 0x01;
             return storedWithSums(plain, image);
         },
         "(CRC|crc|trailer)"},
        {"TableOutOfOrder",
         [=] {
             const GeneratedImage image = makeStockImage(sound);
             ImageBytes plain = image.plain;
             // Swaps the offsets held for slots 7 and 8. The sums are remade, so the order of the
             // table is the only fault.
             const std::uint32_t seventh = le32(plain, image.tableOffset + 4 * 7);
             putLe32(plain, image.tableOffset + 4 * 7, le32(plain, image.tableOffset + 4 * 8));
             putLe32(plain, image.tableOffset + 4 * 8, seventh);
             return storedWithSums(plain, image);
         },
         "([Tt]able|order)"},
        // Room for about 0x10 bytes below E, a module that grows by about 0x190.
        {"ContentWouldGrowPastE",
         [] {
             // One MiB of flash with settings at 0xF0000, and content ending 0x3F0 into its block;
             // the logo is in module 2 at 0x80.
             const ImageRecipe tight{.name = "Tight",
                                     .mode = 1,
                                     .logo = {StillWhere::Module, 2, 0x80},
                                     .endInBlock = 0x3F0,
                                     .flashSize = 1 << 20,
                                     .settingsAt = 0xF0000};
             const GeneratedImage image = makeImage(tight, quietStill());
             TempFolder folder;
             writeBytes(folder / "in", image.stored);
             // The image is unpacked by the tool itself, so the refused input is the tool's own
             // unpacked form with the busy still put in and the record appended again.
             const ToolRun unpack =
                 runTool("lib02L.dll", {"0x70", (folder / "in").string(), (folder / "out").string()}, folder.path());
             UnpackedParts parts = splitUnpacked(readBytes(folder / "out").value_or(ImageBytes{}));
             // A throw here fails the test inside make(), and carries the tool's stderr.
             if (unpack.exitCode != 0 || !parts.recordFound)
                 throw std::runtime_error("unpacking a generated image failed: " + unpack.err);
             ImageBytes unpacked = withLogo(parts.content, image, busyStill());
             unpacked.insert(unpacked.end(), parts.record.begin(), parts.record.end());
             return unpacked;
         },
         "bytes", true},
    };
}

class Family8202ModuleRefusals : public ::testing::TestWithParam<ModuleRefusal> {};

TEST_P(Family8202ModuleRefusals, NothingIsWrittenAndTheLineSaysWhy)
{
    // make() needs these stills, so their absence is reported here first.
    ASSERT_FALSE(stockLogo().empty() || quietStill().empty()) << "ffmpeg could not make the stills";
    TempFolder folder;
    const ImageBytes input = GetParam().make();
    const fs::path in = folder / "firmware.bin";
    const fs::path out = folder / "ROMN1";
    ASSERT_TRUE(writeBytes(in, input));
    const ToolRun result = runTool("lib02L.dll", {"0x70", in.string(), out.string()}, folder.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(fs::exists(out)) << "an output was written";
    // Exactly one newline means exactly one stderr line.
    ASSERT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    const std::size_t path = result.err.find(in.string());
    ASSERT_NE(path, std::string::npos) << result.err;
    // The input path is cut out before matching, so that words in the temporary path cannot
    // satisfy the why pattern or the number check.
    const std::string line = result.err.substr(0, path) + result.err.substr(path + in.string().size());
    EXPECT_TRUE(std::regex_search(line, std::regex(GetParam().why))) << result.err;
    if (GetParam().saysByHowMuch) {
        // A number counts only as a whole word, in hex with 0x or in decimal.
        EXPECT_TRUE(std::regex_search(line, std::regex(R"(\b(0x[0-9a-fA-F]+|[0-9]+)\b)")))
            << "the line does not say by how many bytes: " << result.err;
    }
    // Byte comparison with the original; a read failure also counts as a change.
    EXPECT_TRUE(readBytes(in) == input) << "the input was changed";
    std::vector<std::string> names;
    // Listing the folder catches both a written OUT and any leftover temporary file, whatever its
    // name.
    for (const auto& entry : fs::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"firmware.bin"}) << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(Cases, Family8202ModuleRefusals, ::testing::ValuesIn(moduleRefusals()),
                         [](const auto& info) { return info.param.name; });

// What --info must say about the modules and stills of an image.
struct ModuleInfoCase {
    std::string name;
    std::function<GeneratedImage()> make;
    std::optional<std::size_t> crcBadSlot;  // the module whose trailer's CRC the case spoilt
};

void PrintTo(const ModuleInfoCase& infoCase, std::ostream* stream)
{
    *stream << infoCase.name;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// The lines that match pattern from their start.
std::vector<std::string> linesMatching(const std::vector<std::string>& lines, const std::string& pattern)
{
    std::vector<std::string> found;
    // Anchored at the line's start and case-insensitive, so "module 1\b" matches "Module 1 ..."
    // but not "module 10" or a still line that mentions module 1.
    const std::regex expression("^" + pattern, std::regex::icase);
    for (const std::string& line : lines)
        if (std::regex_search(line, expression))
            found.push_back(line);
    return found;
}

std::vector<ModuleInfoCase> moduleInfoCases()
{
    return {
        {"FullHeaderModeFour", [] { return makeStockImage(namedRecipe("Mode4FullHeaderFlash")); }, {}},
        {"LogoInRawSlotStillInHeader",
         [] { return makeStockImage(namedRecipe("Mode4BareOddContentLogoInRawSlotStillInHeader")); },
         {}},
        {"TwoStillsInModules", [] { return makeStockImage(namedRecipe("Mode2PaddedModuleTwoStills")); }, {}},
        {"NineSlots", [] { return makeStockImage(namedRecipe("Mode3NineSlotsRawSlotLast")); }, {}},
        {"ModuleCrcBad",
         [] {
             GeneratedImage image = makeStockImage(namedRecipe("Mode1FlashLogoInModule"));
             ImageBytes plain = image.plain;
             const GeneratedModule& module = image.modules[6];
             // Spoils module 6 with a one-bit change near the end of its stream, in a mode 1
             // image; crcBadSlot records slot 6 to match.
             plain[module.offset + module.streamLength - 7] ^= 0x40;
             image.stored = storedWithSums(plain, image);
             return image;
         },
         6},
    };
}

class Family8202ModuleInfo : public ::testing::TestWithParam<ModuleInfoCase> {};

TEST_P(Family8202ModuleInfo, InfoNamesTheTableEveryModuleAndEveryStill)
{
    ASSERT_FALSE(stockLogo().empty() || secondStillPicture().empty()) << "ffmpeg could not make the stills";
    const GeneratedImage image = GetParam().make();
    TempFolder folder;
    ASSERT_TRUE(writeBytes(folder / "firmware.bin", image.stored));
    const ToolRun result = runTool("lib02L.dll", {"--info", (folder / "firmware.bin").string()}, folder.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> lines = linesOf(result.out);
    SCOPED_TRACE("--info said:\n" + result.out);

    // Exactly one line must give the mode, with any spacing around the number.
    EXPECT_EQ(linesMatching(lines, "mode: *" + std::to_string(image.mode) + " *$").size(), 1u);
    // The offset may carry leading zeros, so 0x14260 also matches "offset 0x00014260". The slot
    // count must read as "N slots" on the same line.
    EXPECT_EQ(linesMatching(lines, "module table:.*\\boffset 0x0*" + hexText(image.tableOffset).substr(2) + "\\b.*\\b" +
                                       std::to_string(image.slotCount) + " slots\\b")
                  .size(),
              1u);

    std::vector<std::pair<std::string, StillPlace>> stills;
    if (image.logo)
        stills.emplace_back("logo", image.logo->place);
    if (image.secondStill)
        stills.emplace_back("second still", image.secondStill->place);
    for (std::size_t slot = 0; slot < image.modules.size(); ++slot) {
        SCOPED_TRACE("module " + std::to_string(slot));
        const std::vector<std::string> found = linesMatching(lines, "module " + std::to_string(slot) + "\\b");
        ASSERT_EQ(found.size(), 1u);
        const std::string& line = found.front();
        const GeneratedModule& module = image.modules[slot];
        // Comparing an empty optional with slot yields false, so with no spoilt module every
        // deflated line must say CRC good.
        const bool crcBad = GetParam().crcBadSlot == slot;
        const std::string kind =
            module.raw ? "\\braw\\b" : (crcBad ? "\\bdeflated\\b.*\\bCRC bad\\b" : "\\bdeflated\\b.*\\bCRC good\\b");
        EXPECT_TRUE(std::regex_search(line, std::regex(kind))) << line;
        // With two stills either could be taken for the logo; with one it must be.
        if (stills.size() == 1 && !GetParam().crcBadSlot) {
            const StillPlace& logo = image.logo->place;
            const bool holdsLogo = (logo.where == StillWhere::Module && logo.slot == slot) ||
                                   (logo.where == StillWhere::RawSlot && module.raw);
            EXPECT_EQ(std::regex_search(line, std::regex("\\blogo\\b")), holdsLogo) << line;
        }
    }

    // An image that cannot be changed names its fault instead of its stills.
    if (GetParam().crcBadSlot) {
        EXPECT_EQ(linesMatching(lines, "problem:.*\\bmodule " + std::to_string(*GetParam().crcBadSlot) + "\\b").size(),
                  1u);
        return;
    }
    // Still lines must be numbered from 1 in the order they are printed, one line for each still
    // the generator placed.
    const std::vector<std::string> stillLines = linesMatching(lines, "still [0-9]+:");
    ASSERT_EQ(stillLines.size(), stills.size());
    for (std::size_t k = 0; k < stillLines.size(); ++k)
        EXPECT_TRUE(std::regex_search(stillLines[k], std::regex("^still " + std::to_string(k + 1) + ":")))
            << stillLines[k];
    for (const auto& [what, place] : stills) {
        // The place is named as the header area, the raw slot, or module N, as the generator put
        // that still.
        const std::string named = place.where == StillWhere::Header ? "\\bheader area\\b"
                                  : place.where == StillWhere::RawSlot
                                      ? "\\braw slot\\b"
                                      : "\\bmodule " + std::to_string(place.slot) + "\\b";
        // Each still's place must appear on exactly one still line, so two stills cannot share a
        // line or a place name.
        EXPECT_EQ(std::count_if(stillLines.begin(), stillLines.end(),
                                [&](const std::string& line) { return std::regex_search(line, std::regex(named)); }),
                  1)
            << "the " << what << " is not named at its place";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Family8202ModuleInfo, ::testing::ValuesIn(moduleInfoCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace lumvo::firmware::testing
