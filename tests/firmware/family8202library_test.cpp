// The 8202-family reader and writer on bytes in memory, against images from
// our own generator: the ends and the module table are found where the
// generator put them, unpacking gives every module inflated and packs back
// byte for byte, a changed module is deflated again (in its old room, or
// moving the later ones), and every image that breaks a rule is refused with
// its own fault.
#include "family8202generator.h"

#include "firmware/contentrange.h"
#include "firmware/family8202convert.h"
#include "firmware/firmwareconvert.h"
#include "firmware/firmwareinfo.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <functional>
#include <stdexcept>

namespace lumvo::firmware::testing {
namespace {

namespace f8202 = lumvo::firmware::family8202;

ByteView viewOf(const ImageBytes& bytes)
{
    return ByteView(bytes.data(), bytes.size());
}

// Unpacks a stored image; a failure throws, which fails the test that
// needed the unpacked form instead of handing it an empty one.
ImageBytes unpacked(const ImageBytes& stored)
{
    ConvertResult result = convertFirmware(stored);
    if (result.fault != FirmwareFault::None)
        throw std::runtime_error("unpacking failed: " + std::string(describeFault(result.fault)));
    return std::move(result.output);
}

// The stored image of a changed plain form, with the writer's steps of the
// generator: inner sum, transform below L, outer sum.
ImageBytes storedAgain(ImageBytes plain, const GeneratedImage& image)
{
    putLe32(plain, 0x40, referenceSum(plain, 0x50, image.plainEnd));
    return storeImage(plain, image.mode, image.plainEnd);
}

class Family8202Images : public ::testing::TestWithParam<ImageRecipe> {
protected:
    void SetUp() override { ASSERT_FALSE(stockLogo().empty()) << "ffmpeg could not make the test logo"; }
};

TEST_P(Family8202Images, EndsAndModuleTableAreFoundWhereTheWriterPutThem)
{
    const GeneratedImage image = makeStockImage(GetParam());
    const f8202::StoredReading reading = f8202::readStoredImage(viewOf(image.stored));
    ASSERT_EQ(reading.fault, FirmwareFault::None) << describeFault(reading.fault);
    EXPECT_EQ(static_cast<int>(reading.layout.mode), image.mode);
    EXPECT_EQ(reading.layout.storedEnd, image.storedEnd);
    // L is known up to plain zero bytes at the content's end (the sum cannot
    // see them): the reader's end may only lie behind the writer's over zeros.
    ASSERT_GE(reading.layout.plainEnd, image.plainEnd);
    for (std::size_t at = image.plainEnd; at < reading.layout.plainEnd; ++at)
        ASSERT_EQ(image.plain[at], 0) << "at " << at;
    EXPECT_TRUE(std::equal(image.plain.begin() + 0x44, image.plain.end(), reading.plain.begin() + 0x44))
        << "the plain form differs from the generator's";

    const f8202::ModuleTable table =
        f8202::readModuleTable(reading.plain, static_cast<std::size_t>(reading.layout.plainEnd));
    ASSERT_EQ(table.fault, FirmwareFault::None) << describeFault(table.fault);
    ASSERT_TRUE(table.found);
    EXPECT_EQ(table.tableOffset, image.tableOffset);
    ASSERT_EQ(table.moduleSlots.size(), image.modules.size());
    for (std::size_t k = 0; k < image.modules.size(); ++k) {
        const GeneratedModule& module = image.modules[k];
        const f8202::ModuleSlot& slot = table.moduleSlots[k];
        EXPECT_EQ(slot.offset, module.offset) << "slot " << k;
        EXPECT_EQ(slot.raw, module.raw) << "slot " << k;
        EXPECT_EQ(slot.streamLength, module.streamLength) << "slot " << k;
        EXPECT_EQ(slot.inflatedLength, module.inflated.size()) << "slot " << k;
    }
}

TEST_P(Family8202Images, UnpackedFormHoldsEveryModuleInflatedAndPacksBackByteForByte)
{
    const GeneratedImage image = makeStockImage(GetParam());
    const ImageBytes unpackedImage = unpacked(image.stored);
    const f8202::UnpackedImage parts = f8202::readUnpackedImage(viewOf(unpackedImage));
    ASSERT_EQ(parts.fault, FirmwareFault::None) << describeFault(parts.fault);
    const ImageBytes expected = image.unpackedContent();
    ASSERT_EQ(parts.content.size(), expected.size());
    // The sum fields aside (the reader's L may differ over zero bytes only,
    // which leaves the sums alone), the content is the generator's.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), parts.content.begin()));

    const ConvertResult packed = convertFirmware(unpackedImage);
    ASSERT_EQ(packed.fault, FirmwareFault::None) << describeFault(packed.fault) << " " << packed.detail;
    EXPECT_TRUE(packed.output == image.stored) << "packing did not give the file back";
}

TEST_P(Family8202Images, LogoIsFoundInTheContentRangeWhereverItSits)
{
    const GeneratedImage image = makeStockImage(GetParam());
    ASSERT_TRUE(image.logo.has_value());
    const ImageBytes unpackedImage = unpacked(image.stored);
    const ContentRange range = firmwareContentRange(viewOf(unpackedImage));
    EXPECT_EQ(range.kind, ContentKind::Family8202Content);
    EXPECT_EQ(range.offset, 0x50u);
    EXPECT_EQ(range.imageLength, image.unpackedContent().size());
    // The bytes after E (flash padding, a settings block) are no content.
    EXPECT_EQ(range.end(), range.imageLength - (image.stored.size() - image.storedEnd));
    const LogoPlace logo = findLogo(viewOf(unpackedImage), range);
    ASSERT_TRUE(logo.found);
    const std::size_t firstStill = image.secondStill && image.secondStill->unpackedOffset < image.logo->unpackedOffset
                                       ? image.secondStill->unpackedOffset
                                       : image.logo->unpackedOffset;
    EXPECT_EQ(logo.offset, firstStill);
}

INSTANTIATE_TEST_SUITE_P(Recipes, Family8202Images, ::testing::ValuesIn(imageRecipes()),
                         [](const auto& info) { return info.param.name; });

// Images that must be refused, each made from a sound one by one change, the
// sums set again where the case is not about them.
struct RefusalCase {
    std::string name;
    std::function<ImageBytes(const GeneratedImage&)> damage;
    FirmwareFault fault;
    std::string detail;                     // part of the conversion's detail; empty: none expected
    std::vector<int> modes = {1, 2, 3, 4};  // mode 1 shows its marker only through `rese`
};

void PrintTo(const RefusalCase& refusal, std::ostream* stream)
{
    *stream << refusal.name;
}

std::vector<RefusalCase> refusalCases()
{
    return {
        {"ModuleTrailerCrcWrong",
         [](const GeneratedImage& image) {
             ImageBytes plain = image.plain;
             const GeneratedModule& module = image.modules[1];
             plain[module.offset + module.streamLength - 8] ^= 0x01;
             return storedAgain(plain, image);
         },
         FirmwareFault::FamilyModuleCrcMismatch, "module 1 (mpeg)"},
        {"TableOutOfOrder",
         [](const GeneratedImage& image) {
             ImageBytes plain = image.plain;
             const std::uint32_t fourth = le32(plain, image.tableOffset + 16);
             putLe32(plain, image.tableOffset + 16, le32(plain, image.tableOffset + 20));
             putLe32(plain, image.tableOffset + 20, fourth);
             return storedAgain(plain, image);
         },
         FirmwareFault::FamilyModuleTableInvalid, "module 5"},
        {"SecondModuleThatDoesNotInflate",
         [](const GeneratedImage& image) {
             ImageBytes plain = image.plain;
             plain[image.modules[2].offset] = 0xFF;  // a reserved block type
             return storedAgain(plain, image);
         },
         FirmwareFault::FamilyModuleNotInflating, "module"},
        {"PlainMarkerMissing",
         [](const GeneratedImage& image) {
             ImageBytes plain = image.plain;
             plain[0x100] = 'R';
             return storedAgain(plain, image);
         },
         FirmwareFault::FamilyPlainMarkerMissing,
         "",
         {2, 3, 4}},
        {"InnerSumWrong",
         [](const GeneratedImage& image) {
             ImageBytes plain = image.plain;
             putLe32(plain, 0x40, referenceSum(plain, 0x50, image.plainEnd) + 1);
             return storeImage(plain, image.mode, image.plainEnd);
         },
         FirmwareFault::FamilyInnerSumMismatch, ""},
        {"OuterSumWrong",
         [](const GeneratedImage& image) {
             ImageBytes stored = image.stored;
             putLe32(stored, 0x20, le32(stored, 0x20) ^ 0x100);
             return stored;
         },
         FirmwareFault::FamilyOuterSumMismatch, ""},
    };
}

class Family8202Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Family8202Refusals, StoredImageIsRefusedWithItsFaultInEveryMode)
{
    for (const int mode : GetParam().modes) {
        ImageRecipe recipe = namedRecipe("Mode1FlashLogoInModule");
        recipe.mode = mode;
        const GeneratedImage image = makeStockImage(recipe);
        const ConvertResult result = convertFirmware(GetParam().damage(image));
        EXPECT_EQ(result.fault, GetParam().fault) << "mode " << mode << ": " << describeFault(result.fault);
        EXPECT_TRUE(result.output.empty());
        EXPECT_NE(result.detail.find(GetParam().detail), std::string::npos) << result.detail;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Family8202Refusals, ::testing::ValuesIn(refusalCases()),
                         [](const auto& info) { return info.param.name; });

// The place of the logo's bytes in an unpacked image's content.
std::size_t logoPlace(const GeneratedImage& image)
{
    return image.logo->unpackedOffset;
}

// Content ending 0x100 bytes into its last 0x400-byte block, so that a
// module may grow by up to about 0x300 bytes before E, in modes 1 and 4 (in
// mode 1 the reader's L is E: the last module's zero padding must give way).
ImageRecipe roomyRecipe(int mode)
{
    ImageRecipe recipe = namedRecipe("Mode1FlashLogoInModule");
    recipe.mode = mode;
    recipe.endInBlock = 0x100;
    return recipe;
}

class Family8202Packing : public ::testing::TestWithParam<int> {};

TEST_P(Family8202Packing, ChangedModuleThatFitsItsRoomKeepsEveryOffset)
{
    const GeneratedImage image = makeStockImage(roomyRecipe(GetParam()));
    ImageBytes changed = unpacked(image.stored);
    // Zero bytes in the logo's place deflate to far less than the picture did.
    std::fill_n(changed.begin() + static_cast<std::ptrdiff_t>(logoPlace(image) + 0x10), 0x400, 0);
    const ConvertResult packed = convertFirmware(changed);
    ASSERT_EQ(packed.fault, FirmwareFault::None) << describeFault(packed.fault) << " " << packed.detail;
    ASSERT_EQ(packed.output.size(), image.stored.size());
    const f8202::StoredReading reading = f8202::readStoredImage(viewOf(packed.output));
    ASSERT_EQ(reading.fault, FirmwareFault::None);
    // The table and every other module's stored bytes stay; the logo's module
    // keeps its place and room.
    const std::size_t logoSlot = image.logo->place.slot;
    for (std::size_t k = 0; k < image.modules.size(); ++k) {
        const GeneratedModule& module = image.modules[k];
        EXPECT_EQ(le32(reading.plain, image.tableOffset + 4 * k), le32(image.plain, image.tableOffset + 4 * k));
        if (k != logoSlot)
            EXPECT_TRUE(std::equal(module.stored.begin(), module.stored.end(),
                                   reading.plain.begin() + static_cast<std::ptrdiff_t>(module.offset)))
                << "slot " << k;
    }
    EXPECT_EQ(f8202::storedLayoutChange(viewOf(unpacked(image.stored)), viewOf(unpacked(packed.output))), "");
}

// Where a slot's inflated bytes start in the unpacked form.
std::size_t slotStart(const GeneratedImage& image, std::size_t slot)
{
    std::size_t offset = image.tableOffset;
    for (std::size_t k = 0; k < slot; ++k)
        offset += image.modules[k].inflated.size();
    return offset;
}

// Slot 2 holds 3154 bytes of text, which deflate to a few hundred.
constexpr std::size_t kTextSlot = 2;

ImageBytes noise(std::size_t length)
{
    ImageBytes bytes(length);
    std::uint32_t state = 2463534242u;
    for (std::uint8_t& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<std::uint8_t>(state);
    }
    return bytes;
}

// Incompressible bytes over the start of the text module: it grows by
// about their length, and the later modules move up.
ImageBytes withNoise(const GeneratedImage& image, std::size_t length)
{
    ImageBytes changed = unpacked(image.stored);
    const ImageBytes bytes = noise(length);
    std::copy(bytes.begin(), bytes.end(), changed.begin() + static_cast<std::ptrdiff_t>(slotStart(image, kTextSlot)));
    return changed;
}

TEST_P(Family8202Packing, GrownModuleMovesTheLaterOnesWithinTheOldEnd)
{
    const GeneratedImage image = makeStockImage(roomyRecipe(GetParam()));
    const ImageBytes changed = withNoise(image, 0x180);
    const ConvertResult packed = convertFirmware(changed);
    ASSERT_EQ(packed.fault, FirmwareFault::None) << describeFault(packed.fault) << " " << packed.detail;
    const f8202::StoredReading reading = f8202::readStoredImage(viewOf(packed.output));
    ASSERT_EQ(reading.fault, FirmwareFault::None);
    EXPECT_EQ(reading.layout.storedEnd, image.storedEnd);
    const std::size_t next = kTextSlot + 1;
    EXPECT_GT(le32(reading.plain, image.tableOffset + 4 * next), le32(image.plain, image.tableOffset + 4 * next))
        << "the module after the grown one did not move";
    // Unpacked again, the content is the changed one; every module but the
    // grown one kept its stored stream; everything after E is the file's.
    const ImageBytes again = unpacked(packed.output);
    const f8202::UnpackedImage before = f8202::readUnpackedImage(viewOf(changed));
    const f8202::UnpackedImage after = f8202::readUnpackedImage(viewOf(again));
    ASSERT_EQ(after.content.size(), before.content.size());
    EXPECT_TRUE(std::equal(before.content.begin() + 0x44, before.content.end(), after.content.begin() + 0x44));
    EXPECT_EQ(f8202::storedLayoutChange(viewOf(unpacked(image.stored)), viewOf(again)), "");
    EXPECT_TRUE(std::equal(image.stored.begin() + static_cast<std::ptrdiff_t>(image.storedEnd), image.stored.end(),
                           packed.output.begin() + static_cast<std::ptrdiff_t>(image.storedEnd)));
}

TEST_P(Family8202Packing, ContentGrowingPastTheOldEndIsRefusedWithTheBytesOver)
{
    const GeneratedImage image = makeStockImage(roomyRecipe(GetParam()));
    const ConvertResult packed = convertFirmware(withNoise(image, image.modules[kTextSlot].inflated.size()));
    EXPECT_EQ(packed.fault, FirmwareFault::FamilyContentTooLong) << describeFault(packed.fault);
    EXPECT_TRUE(packed.output.empty());
    EXPECT_NE(packed.detail.find("bytes over"), std::string::npos) << packed.detail;
}

// What the fitting asks before it keeps a logo: the room of the logo's
// module and what it would need deflated again with the new bytes.
TEST_P(Family8202Packing, ModuleRoomsTellWhetherAChangedModuleStillFits)
{
    const GeneratedImage image = makeStockImage(roomyRecipe(GetParam()));
    const ImageBytes unpackedImage = unpacked(image.stored);
    const std::array<std::size_t, 1> places{logoPlace(image)};
    EXPECT_TRUE(f8202::moduleRoomsWith(viewOf(unpackedImage), places, viewOf(stockLogo())).empty())
        << "the same logo changes no module";
    // Zero bytes over the text deflate smaller, noise larger than the room.
    const std::array<std::size_t, 1> textPlace{slotStart(image, kTextSlot)};
    const ImageBytes zeros(0x400, 0);
    const auto smaller = f8202::moduleRoomsWith(viewOf(unpackedImage), textPlace, viewOf(zeros));
    ASSERT_EQ(smaller.size(), 1u);
    EXPECT_EQ(smaller[0].slot, kTextSlot);
    EXPECT_EQ(smaller[0].room, image.modules[kTextSlot].stored.size());
    EXPECT_LT(smaller[0].needed, smaller[0].room);
    const auto larger = f8202::moduleRoomsWith(viewOf(unpackedImage), textPlace, viewOf(noise(0x400)));
    ASSERT_EQ(larger.size(), 1u);
    EXPECT_GT(larger[0].needed, larger[0].room);
}

INSTANTIATE_TEST_SUITE_P(Modes, Family8202Packing, ::testing::Values(1, 4),
                         [](const auto& info) { return "Mode" + std::to_string(info.param); });

// Two images with the same content whose module 0 is stored differently (the
// same bytes deflated with zlib's default strategy): the content compare of
// the verification cannot see it, the stored layout check must.
TEST(Family8202StoredLayout, UnchangedModuleStoredDifferentlyIsNamed)
{
    const GeneratedImage image = makeStockImage(namedRecipe("Mode1FlashLogoInModule"));
    const GeneratedModule& first = image.modules[0];
    z_stream stream{};
    deflateInit2(&stream, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    ImageBytes other(deflateBound(&stream, static_cast<uLong>(first.inflated.size())) + 8);
    stream.next_in = const_cast<Bytef*>(first.inflated.data());
    stream.avail_in = static_cast<uInt>(first.inflated.size());
    stream.next_out = other.data();
    stream.avail_out = static_cast<uInt>(other.size());
    deflate(&stream, Z_FINISH);
    other.resize(stream.total_out);
    deflateEnd(&stream);
    ASSERT_LT(other.size() + 8, first.stored.size()) << "the default strategy should deflate text smaller";
    appendLe32(other, crcOf(first.inflated));
    appendLe32(other, static_cast<std::uint32_t>(first.inflated.size()));
    other.resize(first.stored.size(), 0);  // the same room, so every offset stays
    ImageBytes plain = image.plain;
    std::copy(other.begin(), other.end(), plain.begin() + static_cast<std::ptrdiff_t>(first.offset));

    const ImageBytes original = unpacked(image.stored);
    const ImageBytes restored = unpacked(storedAgain(plain, image));
    EXPECT_EQ(f8202::storedLayoutChange(viewOf(original), viewOf(restored)),
              "module 0 (dvd): stored bytes changed although its content did not");
}

// The fill between L and E is kept as stored, whatever it holds: the sums
// and the round trip are the checks, not a pattern.
TEST(Family8202Fill, FillThatIsNotZeroIsKeptAsItIs)
{
    for (const int mode : {1, 2, 3, 4}) {
        ImageRecipe recipe = roomyRecipe(mode);
        const GeneratedImage image = makeStockImage(recipe);
        ImageBytes stored = image.stored;
        const std::size_t fillFrom = roundUpTo(image.plainEnd, 0x20) + 0x20;
        for (std::size_t at = fillFrom; at < image.storedEnd; ++at)
            stored[at] = static_cast<std::uint8_t>(0x40 + at % 61);
        putLe32(stored, 0x20, referenceSum(stored, 0x50, image.storedEnd));
        const ConvertResult result = convertFirmware(stored);
        ASSERT_EQ(result.fault, FirmwareFault::None) << "mode " << mode << ": " << describeFault(result.fault);
        EXPECT_TRUE(convertFirmware(result.output).output == stored) << "mode " << mode;
    }
}

// The outer sum libchs.dll 32 stores: the image's own when it checks out, the
// writer's when it is missing but everything else checks out, none otherwise.
TEST(Family8202OuterSum, MissingOuterSumIsWorkedOutOnlyForAnOtherwiseSoundImage)
{
    const GeneratedImage image = makeStockImage(namedRecipe("Mode4FullHeaderFlash"));
    const f8202::SumResult sound = f8202::outerSumFor(viewOf(image.stored));
    EXPECT_TRUE(sound.applies);
    EXPECT_EQ(sound.value, le32(image.stored, 0x20));

    ImageBytes missing = image.stored;
    putLe32(missing, 0x20, 0);
    const f8202::SumResult workedOut = f8202::outerSumFor(viewOf(missing));
    EXPECT_TRUE(workedOut.applies);
    EXPECT_EQ(workedOut.value, le32(image.stored, 0x20));

    ImageBytes broken = missing;
    broken[image.tableOffset + 0x100] ^= 0x10;  // a module's byte: the inner sum fails too
    const f8202::SumResult refused = f8202::outerSumFor(viewOf(broken));
    EXPECT_FALSE(refused.applies);
    EXPECT_NE(refused.fault, FirmwareFault::None);
}

// A plain image whose header happens to hold mode 2's marker value at 0x68
// shows two markers; the sums and `rese` pick the mode that holds.
TEST(Family8202Markers, ImageShowingTwoMarkersIsReadInTheModeItsSumsConfirm)
{
    const GeneratedImage image = makeStockImage(namedRecipe("Mode1FlashLogoInModule"));
    ImageBytes plain = image.plain;
    putLe32(plain, 0x68, 0xA5A5A5A5);
    const ImageBytes stored = storedAgain(plain, image);
    const std::vector<f8202::Mode> marked = f8202::markedModes(viewOf(stored));
    ASSERT_EQ(marked.size(), 2u);
    EXPECT_EQ(marked[0], f8202::Mode::Swapped);
    EXPECT_EQ(marked[1], f8202::Mode::Plain);
    const f8202::StoredReading reading = f8202::readStoredImage(viewOf(stored));
    ASSERT_EQ(reading.fault, FirmwareFault::None) << describeFault(reading.fault);
    EXPECT_EQ(reading.layout.mode, f8202::Mode::Plain);
}

// Unpacked images whose record does not belong to them, or was damaged, are
// not packed: each gets its own fault.
TEST(Family8202Record, DamagedOrForeignRecordIsRefused)
{
    const GeneratedImage image = makeStockImage(namedRecipe("Mode3FlashSettingsAfterE"));
    const ImageBytes good = unpacked(image.stored);
    const f8202::UnpackedImage parts = f8202::readUnpackedImage(viewOf(good));
    ASSERT_EQ(parts.fault, FirmwareFault::None);
    const std::size_t recordStart = parts.content.size();

    struct Damage {
        const char* name;
        std::function<void(ImageBytes&)> change;
        FirmwareFault fault;
    };
    const Damage damages[] = {
        {"record byte", [&](ImageBytes& bytes) { bytes[recordStart + 3] ^= 1; }, FirmwareFault::FamilyTrailerMalformed},
        {"trailer cut", [](ImageBytes& bytes) { bytes.resize(bytes.size() - 0x10); },
         FirmwareFault::FamilyTrailerTruncated},
        {"header byte", [](ImageBytes& bytes) { bytes[0x10] ^= 1; }, FirmwareFault::FamilyTrailerFrameMismatch},
        {"settings byte after E",
         [&](ImageBytes& bytes) { bytes[recordStart - (image.stored.size() - 0xF0000) + 1] ^= 1; },
         FirmwareFault::FamilyTrailerFrameMismatch},
        {"content shorter", [&](ImageBytes& bytes) { bytes.erase(bytes.begin() + 0x3000); },
         FirmwareFault::FamilyTrailerLengthMismatch},
    };
    for (const Damage& damage : damages) {
        ImageBytes bytes = good;
        damage.change(bytes);
        const ConvertResult packed = convertFirmware(bytes);
        EXPECT_EQ(packed.fault, damage.fault) << damage.name << ": " << describeFault(packed.fault);
        EXPECT_TRUE(packed.output.empty()) << damage.name;
    }
}

// --info's facts: every slot, which one holds the logo, every still with its
// place and picture size.
TEST(Family8202Info, ModulesAndStillsAreListedWithTheirPlaces)
{
    const GeneratedImage image = makeStockImage(namedRecipe("Mode2PaddedModuleTwoStills"));
    const FirmwareInfo info = inspectFirmware(viewOf(image.stored));
    EXPECT_EQ(info.fault, FirmwareFault::None) << describeFault(info.fault);
    EXPECT_EQ(info.versionText, "02L-D-07");
    EXPECT_EQ(info.customerText, "LUMVO TEST PLAYER 8202 CUSTOMER");
    EXPECT_EQ(info.outerSumValue, le32(image.stored, 0x20));
    ASSERT_TRUE(info.hasModuleTable);
    EXPECT_EQ(info.tableOffset, image.tableOffset);
    ASSERT_EQ(info.modules.size(), image.modules.size());
    EXPECT_TRUE(info.modules[12].raw);
    EXPECT_EQ(info.modules[4].storedLength, image.modules[4].stored.size()) << "the padding belongs to the room";
    ASSERT_EQ(info.stills.size(), 2u);
    EXPECT_EQ(info.stills[0].area, StillArea::Module);
    EXPECT_EQ(info.stills[0].slot, image.logo->place.slot);
    EXPECT_EQ(info.stills[0].offsetInSlot, image.logo->place.offset);
    EXPECT_EQ(info.stills[0].width, 352);
    EXPECT_EQ(info.stills[0].height, 240);
    EXPECT_EQ(info.stills[1].slot, image.secondStill->place.slot);
    EXPECT_EQ(info.stills[1].width, 64);
    EXPECT_TRUE(info.modules[image.logo->place.slot].holdsStill);
}

}  // namespace
}  // namespace lumvo::firmware::testing
