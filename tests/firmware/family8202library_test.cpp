// The 8202-family reader and writer on bytes in memory, against images from
// our own generator: unpacking gives the plain form at the same offsets with
// the logo in place, packing gives the stored form back, and every image or
// unpacked image that breaks a rule is refused with its own fault.
#include "family8202generator.h"

#include "firmware/contentrange.h"
#include "firmware/firmwareconvert.h"
#include "firmware/firmwareinfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace lumvo::firmware::testing {
namespace {

constexpr std::size_t trailerSize = 0x40;

std::uint64_t le64(const ImageBytes& bytes, std::size_t at)
{
    return le32(bytes, at) | std::uint64_t{le32(bytes, at + 4)} << 32;
}

// Unpacks a generated image; a failure throws, which fails the test that
// needed the unpacked form instead of handing it an empty one.
ImageBytes unpacked(const GeneratedImage& image)
{
    ConvertResult result = convertFirmware(image.stored);
    if (result.fault != FirmwareFault::None)
        throw std::runtime_error("unpacking a generated image failed: " + std::string(describeFault(result.fault)));
    return std::move(result.output);
}

class Family8202Images : public ::testing::TestWithParam<ImageRecipe> {
protected:
    void SetUp() override { ASSERT_FALSE(stockLogo().empty()) << "ffmpeg could not make the test logo"; }
};

TEST_P(Family8202Images, UnpackGivesThePlainFormAtTheSameOffsetsWithTheLayoutTrailer)
{
    const GeneratedImage image = makeImage(GetParam(), stockLogo());
    const ConvertResult result = convertFirmware(image.stored);
    ASSERT_EQ(result.fault, FirmwareFault::None) << describeFault(result.fault);
    EXPECT_EQ(result.familyForm, family8202::Form::Stored);
    ASSERT_EQ(result.output.size(), image.stored.size() + trailerSize);
    EXPECT_TRUE(std::equal(image.plain.begin(), image.plain.end(), result.output.begin()))
        << "the plain form differs from the generator's";

    const ImageBytes trailer(result.output.end() - trailerSize, result.output.end());
    EXPECT_EQ(std::string(trailer.begin(), trailer.begin() + 8), "LVFW8202");
    EXPECT_EQ(le32(trailer, 0x10), static_cast<std::uint32_t>(image.mode));
    EXPECT_EQ(le64(trailer, 0x18), image.stored.size());
    EXPECT_EQ(le64(trailer, 0x20), image.plainEnd);
    EXPECT_EQ(le64(trailer, 0x28), image.storedEnd);
}

TEST_P(Family8202Images, LogoIsFoundInsideTheContentRangeOfTheUnpackedImage)
{
    const GeneratedImage image = makeImage(GetParam(), stockLogo());
    const ImageBytes plain = unpacked(image);
    const ContentRange range = firmwareContentRange(plain);
    EXPECT_EQ(range.kind, ContentKind::Family8202Content);
    EXPECT_EQ(range.offset, 0x50u);
    EXPECT_EQ(range.end(), image.plainEnd);
    const LogoPlace logo = findLogo(plain, range);
    ASSERT_TRUE(logo.found);
    EXPECT_EQ(logo.offset, image.logoOffset);
    EXPECT_EQ(logo.length, image.logoLength);
}

TEST_P(Family8202Images, PackingTheUnpackedImageGivesTheStoredFileBack)
{
    const GeneratedImage image = makeImage(GetParam(), stockLogo());
    const ConvertResult packed = convertFirmware(unpacked(image));
    ASSERT_EQ(packed.fault, FirmwareFault::None) << describeFault(packed.fault);
    EXPECT_EQ(packed.familyForm, family8202::Form::Unpacked);
    EXPECT_TRUE(packed.output == image.stored);
}

// Packing writes both sums itself: a plain image whose inner sum is stale
// (libchs.dll 64 left out) still packs to what the writer would make.
TEST_P(Family8202Images, PackingAChangedLogoGivesTheWritersImageOfThatLogo)
{
    ASSERT_FALSE(newLogoOfStockLength().empty()) << "ffmpeg could not make the new logo";
    const GeneratedImage image = makeImage(GetParam(), stockLogo());
    ImageBytes plain = unpacked(image);
    std::copy(newLogoOfStockLength().begin(), newLogoOfStockLength().end(),
              plain.begin() + static_cast<std::ptrdiff_t>(image.logoOffset));
    const ConvertResult packed = convertFirmware(plain);
    ASSERT_EQ(packed.fault, FirmwareFault::None) << describeFault(packed.fault);
    EXPECT_TRUE(packed.output == makeImage(GetParam(), newLogoOfStockLength()).stored);
}

INSTANTIATE_TEST_SUITE_P(Recipes, Family8202Images, ::testing::ValuesIn(imageRecipes()),
                         [](const auto& info) { return info.param.name; });

// Makes a stored image again from a (changed) plain form with the writer's
// steps of the generator, keeping the inner sum the plain form holds.
ImageBytes storeAgain(const ImageBytes& plain, const GeneratedImage& image, bool recomputeOuter = true)
{
    ImageBytes stored = plain;
    referenceTransform(plain, stored, image.transformEnd, image.mode);
    if (recomputeOuter)
        putLe32(stored, 0x20, referenceSum(stored, 0x50, image.storedEnd));
    return stored;
}

const ImageRecipe& recipeNamed(const std::string& name)
{
    static const std::vector<ImageRecipe> recipes = imageRecipes();
    return *std::find_if(recipes.begin(), recipes.end(), [&](const ImageRecipe& r) { return r.name == name; });
}

struct RefusalCase {
    std::string name;
    std::function<ImageBytes()> make;
    FirmwareFault fault;
};

void PrintTo(const RefusalCase& refusal, std::ostream* stream)
{
    *stream << refusal.name;
}

std::vector<RefusalCase> refusalCases()
{
    const auto generated = [](const std::string& recipe) { return makeImage(recipeNamed(recipe), stockLogo()); };
    return {
        {"OuterSumWrong",
         [=] {
             GeneratedImage image = generated("Mode2FlashOddContent");
             image.stored[0x20] ^= 0x01;
             return image.stored;
         },
         FirmwareFault::FamilyOuterSumMismatch},
        {"InnerSumWrongOuterSumRight",
         [=] {
             const GeneratedImage image = generated("Mode3FlashOddContent");
             ImageBytes plain = image.plain;
             plain[0x41] ^= 0x10;
             return storeAgain(plain, image);
         },
         FirmwareFault::FamilyInnerSumMismatch},
        {"ContentByteChangedAfterBothSums",
         [=] {
             GeneratedImage image = generated("Mode1FlashEvenContent");
             image.stored[0x3000] ^= 0x40;
             return image.stored;
         },
         FirmwareFault::FamilyOuterSumMismatch},
        {"ContentShorterThan0x400",
         [] {
             ImageRecipe recipe{"Short", 2, 0x300, 1 << 16, false};
             return makeImage(recipe, {}).stored;
         },
         FirmwareFault::FamilyContentTooShort},
        {"FileShorterThan0x400WithMarker",
         [=] {
             const ImageBytes stored = generated("Mode1BareOddContent").stored;
             return ImageBytes(stored.begin(), stored.begin() + 0x3FE);
         },
         FirmwareFault::FamilyContentTooShort},
        {"ContentRunsPastTheFileEnd",
         [=] {
             ImageBytes stored = generated("Mode3ContentEndsOnGrid").stored;
             stored.resize(stored.size() - 0x10);
             return stored;
         },
         FirmwareFault::FamilyContentPastFileEnd},
        // A stray byte between the transformed area and E: with the outer sum
        // made to fit, the transformed area seems to reach E and the plain form
        // then no longer reproduces the inner sum.
        {"NonZeroByteBeforeTheStoredEnd",
         [=] {
             GeneratedImage image = generated("Mode2FlashOddContent");
             image.stored[image.storedEnd - 0x10] = 0x77;
             putLe32(image.stored, 0x20, referenceSum(image.stored, 0x50, image.storedEnd));
             return image.stored;
         },
         FirmwareFault::FamilyInnerSumMismatch},
    };
}

class Family8202Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Family8202Refusals, StoredImageIsRefusedWithItsFault)
{
    ASSERT_FALSE(stockLogo().empty());
    const ConvertResult result = convertFirmware(GetParam().make());
    EXPECT_EQ(result.familyForm, family8202::Form::Stored);
    EXPECT_EQ(result.fault, GetParam().fault) << describeFault(result.fault);
    EXPECT_TRUE(result.output.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, Family8202Refusals, ::testing::ValuesIn(refusalCases()),
                         [](const auto& info) { return info.param.name; });

std::vector<RefusalCase> carriedLayoutCases()
{
    const auto plainOf = [](const std::string& recipe) {
        return unpacked(makeImage(recipeNamed(recipe), stockLogo()));
    };
    const auto withTrailerOf = [](ImageBytes image, const ImageBytes& donor) {
        std::copy(donor.end() - trailerSize, donor.end(), image.end() - trailerSize);
        return image;
    };
    return {
        {"TrailerCutShort",
         [=] {
             ImageBytes plain = plainOf("Mode2FlashOddContent");
             plain.resize(plain.size() - 9);
             return plain;
         },
         FirmwareFault::FamilyTrailerTruncated},
        {"TrailerCutInsideItsMagic",
         [=] {
             ImageBytes plain = plainOf("Mode3BareEvenContent");
             plain.resize(plain.size() - trailerSize + 5);
             return plain;
         },
         FirmwareFault::FamilyTrailerTruncated},
        {"TrailerFieldChanged",
         [=] {
             ImageBytes plain = plainOf("Mode2FlashOddContent");
             plain[plain.size() - trailerSize + 0x10] = 3;  // mode 2 -> 3 without its CRC
             return plain;
         },
         FirmwareFault::FamilyTrailerMalformed},
        {"PlainImageOneByteLonger",
         [=] {
             ImageBytes plain = plainOf("Mode1FlashEvenContent");
             plain.insert(plain.begin() + 0x4000, 0x00);
             return plain;
         },
         FirmwareFault::FamilyTrailerLengthMismatch},
        {"PlainImageShortenedByItsPadding",
         [=] {
             ImageBytes plain = plainOf("Mode2FlashOddContent");
             plain.erase(plain.end() - trailerSize - 0x400, plain.end() - trailerSize);
             return plain;
         },
         FirmwareFault::FamilyTrailerLengthMismatch},
        // Same length, mode and padding, but 2 bytes more content: the other
        // image's L, E and frame do not fit this one.
        {"TrailerOfAnotherImage",
         [=] {
             ImageRecipe other = recipeNamed("Mode2FlashOddContent");
             other.contentLength += 2;
             return withTrailerOf(plainOf("Mode2FlashOddContent"), unpacked(makeImage(other, stockLogo())));
         },
         FirmwareFault::FamilyTrailerFrameMismatch},
        {"ContentWrittenPastItsEnd",
         [=] {
             const GeneratedImage image = makeImage(recipeNamed("Mode3FlashOddContent"), stockLogo());
             ImageBytes plain = unpacked(image);
             plain[image.plainEnd + 2] = 0x01;
             return plain;
         },
         FirmwareFault::FamilyTrailerFrameMismatch},
        // Not copied through as an unknown image: the trailer still marks it.
        {"PlainMarkerDamaged",
         [=] {
             ImageBytes plain = plainOf("Mode2BareEvenContent");
             plain[0x101] ^= 0x01;
             return plain;
         },
         FirmwareFault::FamilyTrailerFrameMismatch},
        {"HeaderChanged",
         [=] {
             ImageBytes plain = plainOf("Mode1BareOddContent");
             plain[0x08] ^= 0x20;
             return plain;
         },
         FirmwareFault::FamilyTrailerFrameMismatch},
    };
}

class Family8202CarriedLayout : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Family8202CarriedLayout, UnpackedImageIsNotPacked)
{
    ASSERT_FALSE(stockLogo().empty());
    const ConvertResult result = convertFirmware(GetParam().make());
    EXPECT_EQ(result.familyForm, family8202::Form::Unpacked);
    EXPECT_EQ(result.fault, GetParam().fault) << describeFault(result.fault);
    EXPECT_TRUE(result.output.empty());
}

TEST_P(Family8202CarriedLayout, InnerSumIsNotWorkedOut)
{
    const ChecksumResult sum = computeChecksum(GetParam().make(), ChecksumField::UnpackedBody);
    EXPECT_EQ(sum.fault, GetParam().fault) << describeFault(sum.fault);
    EXPECT_FALSE(sum.applies);
}

INSTANTIATE_TEST_SUITE_P(Cases, Family8202CarriedLayout, ::testing::ValuesIn(carriedLayoutCases()),
                         [](const auto& info) { return info.param.name; });

// The outer sum libchs.dll 32 stores: the image's own when it checks out, the
// writer's when it is missing but everything else checks out, none otherwise.
TEST(Family8202OuterSum, MissingOuterSumIsWorkedOutOnlyForAnOtherwiseSoundImage)
{
    ASSERT_FALSE(stockLogo().empty());
    GeneratedImage image = makeImage(recipeNamed("Mode3FlashOddContent"), stockLogo());
    const std::uint32_t right = le32(image.stored, 0x20);
    const ChecksumResult own = computeChecksum(image.stored, ChecksumField::StoredBody);
    EXPECT_TRUE(own.applies);
    EXPECT_EQ(own.value, right);

    putLe32(image.stored, 0x20, 0);
    const ChecksumResult missing = computeChecksum(image.stored, ChecksumField::StoredBody);
    EXPECT_EQ(missing.fault, FirmwareFault::None) << describeFault(missing.fault);
    EXPECT_TRUE(missing.applies);
    EXPECT_EQ(missing.value, right);

    image.stored[0x2000] ^= 0x01;  // now the content is damaged too: the inner sum cannot hold
    const ChecksumResult damaged = computeChecksum(image.stored, ChecksumField::StoredBody);
    EXPECT_EQ(damaged.fault, FirmwareFault::FamilyOuterSumMismatch);
    EXPECT_FALSE(damaged.applies);
}

// Plain bytes D7 C0 D6 C0 at 0x114 come out of mode 2 as `rese` at 0x100, the
// mode 1 marker (and plain `rese` there as mode 3's): the image shows two
// markers, and the sums must pick the mode that holds.
TEST(Family8202Markers, ImageShowingTwoMarkersIsReadInTheModeItsSumsConfirm)
{
    ASSERT_FALSE(stockLogo().empty());
    for (const ImageBytes& lookalike : {ImageBytes{0xD7, 0xC0, 0xD6, 0xC0}, ImageBytes{'r', 'e', 's', 'e'}}) {
        const GeneratedImage image = makeImage(recipeNamed("Mode2FlashOddContent"), stockLogo());
        ImageBytes plain = image.plain;
        std::copy(lookalike.begin(), lookalike.end(), plain.begin() + 0x114);
        putLe32(plain, 0x40, referenceSum(plain, 0x50, image.plainEnd));
        const ImageBytes stored = storeAgain(plain, image);
        const ConvertResult unpackedImage = convertFirmware(stored);
        ASSERT_EQ(unpackedImage.fault, FirmwareFault::None) << describeFault(unpackedImage.fault);
        EXPECT_TRUE(std::equal(plain.begin() + 0x24, plain.end(), unpackedImage.output.begin() + 0x24));
        EXPECT_TRUE(convertFirmware(unpackedImage.output).output == stored);
    }
}

struct RangeCase {
    std::string name;
    std::function<ImageBytes()> make;
    ContentKind kind;
    std::function<std::size_t(const ImageBytes&)> offset;
    std::function<std::size_t(const ImageBytes&)> end;
};

void PrintTo(const RangeCase& rangeCase, std::ostream* stream)
{
    *stream << rangeCase.name;
}

std::vector<RangeCase> rangeCases()
{
    const auto zero = [](const ImageBytes&) { return std::size_t{0}; };
    const auto size = [](const ImageBytes& image) { return image.size(); };
    const auto mode2 = [] { return makeImage(recipeNamed("Mode2FlashOddContent"), stockLogo()); };
    return {
        {"UnpackedContainerBody", [] { return wrapRawImage(ImageBytes(5000, 0x11), "R"); }, ContentKind::ContainerBody,
         [](const ImageBytes&) { return std::size_t{0x70}; }, size},
        {"PackedContainerIsWhole", [] { return convertFirmware(wrapRawImage(ImageBytes(5000, 0x11), "R")).output; },
         ContentKind::WholeImage, zero, size},
        {"Unpacked8202ImageContent", [=] { return unpacked(mode2()); }, ContentKind::Family8202Content,
         [](const ImageBytes&) { return std::size_t{0x50}; }, [=](const ImageBytes&) { return mode2().plainEnd; }},
        {"Stored8202ImageIsWhole", [=] { return mode2().stored; }, ContentKind::WholeImage, zero, size},
        {"UnpackedImageWithForeignTrailerIsWhole",
         [=] {
             ImageBytes plain = unpacked(mode2());
             plain[0x08] ^= 0x20;
             return plain;
         },
         ContentKind::WholeImage, zero, size},
        {"RawImageIsWhole", [] { return ImageBytes(3000, 0x22); }, ContentKind::WholeImage, zero, size},
        {"EmptyImage", [] { return ImageBytes{}; }, ContentKind::WholeImage, zero, size},
    };
}

class ContentRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ContentRanges, RangeCoversTheContentOnly)
{
    ASSERT_FALSE(stockLogo().empty());
    const ImageBytes image = GetParam().make();
    const ContentRange range = firmwareContentRange(image);
    EXPECT_EQ(range.kind, GetParam().kind);
    EXPECT_EQ(range.offset, GetParam().offset(image));
    EXPECT_EQ(range.end(), GetParam().end(image));
    EXPECT_LE(range.end(), image.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, ContentRanges, ::testing::ValuesIn(rangeCases()),
                         [](const auto& info) { return info.param.name; });

// A start code that a header sum or the trailer happens to hold must not be
// taken for the logo: the search looks inside the content range only.
TEST(ContentRangeSearch, StartCodesInTheHeaderAreNotTakenForTheLogo)
{
    ASSERT_FALSE(stockLogo().empty());
    const GeneratedImage image = makeImage(recipeNamed("Mode1BareOddContent"), stockLogo());
    ImageBytes plain = image.plain;
    const ImageBytes headerCode{0x00, 0x00, 0x01, 0xB3};
    std::copy(headerCode.begin(), headerCode.end(), plain.begin() + 0x30);  // header bytes outside both sums
    putLe32(plain, 0x20, 0);
    const ImageBytes stored = storeAgain(plain, image);
    const ImageBytes unpackedImage = convertFirmware(stored).output;
    ASSERT_FALSE(unpackedImage.empty());
    const LogoPlace logo = findLogo(unpackedImage, firmwareContentRange(unpackedImage));
    ASSERT_TRUE(logo.found);
    EXPECT_EQ(logo.offset, image.logoOffset);
}

}  // namespace
}  // namespace lumvo::firmware::testing
