// lib02L.dll and libchs.dll as programs on 8202-family images, in the order
// the replacement runs them: unpack, libchs 64, pack, libchs 32. Outputs are
// judged by the generator's own sums and transform; refusals must leave no
// output (not even an earlier one) and an unchanged input.
#include "family8202generator.h"

#include "firmware/filestore.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace lumvo::firmware::testing {
namespace {

void writeFile(const fs::path& path, const ImageBytes& bytes)
{
    ASSERT_TRUE(writeFileAtomically(path, bytes)) << path;
}

ImageBytes readFile(const fs::path& path)
{
    return readWholeFile(path).value_or(ImageBytes{});
}

ToolRun run(const TempFolder& folder, const std::string& tool, const std::vector<std::string>& arguments)
{
    return runTool(tool, arguments, folder.path());
}

const ImageRecipe& recipeNamed(const std::string& name)
{
    static const std::vector<ImageRecipe> recipes = imageRecipes();
    return *std::find_if(recipes.begin(), recipes.end(), [&](const ImageRecipe& r) { return r.name == name; });
}

// The replacement's sequence on files: ROML.bin is unpacked from the
// firmware, the (changed) image goes to ROMN with ROML.bin gone, then
// libchs 64, pack to ROMN1, libchs 32. Returns ROMN1, empty on any failure.
ImageBytes replaceThroughTools(const TempFolder& folder, const ImageBytes& firmware,
                               const std::function<void(ImageBytes&)>& change)
{
    const fs::path input = folder / "firmware.bin";
    writeFile(input, firmware);
    const ToolRun unpack = run(folder, "lib02L.dll", {"0x70", input.string(), (folder / "ROML.bin").string()});
    EXPECT_EQ(unpack.exitCode, 0) << unpack.err;
    ImageBytes image = readFile(folder / "ROML.bin");
    if (image.size() != firmware.size() + 0x40)
        return {};
    fs::remove(folder / "ROML.bin");
    change(image);
    writeFile(folder / "ROMN", image);
    for (const auto& [tool, arguments] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"libchs.dll", {(folder / "ROMN").string(), "64"}},
             {"lib02L.dll", {"0x70", (folder / "ROMN").string(), (folder / "ROMN1").string()}},
             {"libchs.dll", {(folder / "ROMN1").string(), "32"}}}) {
        const ToolRun step = run(folder, tool, arguments);
        EXPECT_EQ(step.exitCode, 0) << tool << ": " << step.err;
        EXPECT_TRUE(step.err.empty()) << step.err;
        if (step.exitCode != 0)
            return {};
    }
    return readFile(folder / "ROMN1");
}

// Where the transform puts the byte of plain offset p in the stored form.
std::size_t storedOffsetOf(std::size_t p, const GeneratedImage& image)
{
    if (image.mode != 2 || p < 0x40 || p >= image.transformEnd)
        return p;
    const std::size_t i = (p - 0x40) % 0x80;
    return p - i + (i ^ 0x14);
}

class Family8202ToolOrder : public ::testing::TestWithParam<ImageRecipe> {
protected:
    void SetUp() override { ASSERT_FALSE(stockLogo().empty()) << "ffmpeg could not make the test logo"; }
};

TEST_P(Family8202ToolOrder, UnchangedImageComesBackByteForByte)
{
    TempFolder folder;
    const GeneratedImage image = makeImage(GetParam(), stockLogo());
    const ImageBytes packed = replaceThroughTools(folder, image.stored, [&](ImageBytes& unpacked) {
        EXPECT_TRUE(std::equal(image.plain.begin(), image.plain.end(), unpacked.begin()));
    });
    EXPECT_TRUE(packed == image.stored);
}

TEST_P(Family8202ToolOrder, ChangedLogoChangesOnlyTheLogoAndTheSums)
{
    ASSERT_FALSE(newLogoOfStockLength().empty()) << "ffmpeg could not make the new logo";
    TempFolder folder;
    const GeneratedImage image = makeImage(GetParam(), stockLogo());
    const ImageBytes& newLogo = newLogoOfStockLength();
    const ImageBytes packed = replaceThroughTools(folder, image.stored, [&](ImageBytes& unpacked) {
        std::copy(newLogo.begin(), newLogo.end(), unpacked.begin() + static_cast<std::ptrdiff_t>(image.logoOffset));
    });
    ASSERT_EQ(packed.size(), image.stored.size());

    // Both sums, worked out by the generator's own code.
    EXPECT_EQ(le32(packed, 0x20), referenceSum(packed, 0x50, image.storedEnd));
    ImageBytes plain = packed;
    referenceTransform(packed, plain, image.transformEnd, image.mode);
    EXPECT_EQ(le32(plain, 0x40), referenceSum(plain, 0x50, image.plainEnd));
    EXPECT_TRUE(
        std::equal(newLogo.begin(), newLogo.end(), plain.begin() + static_cast<std::ptrdiff_t>(image.logoOffset)))
        << "the new logo is not at the old logo's offset in the plain form";

    // Nothing else moved: every changed stored byte is a sum byte or a logo byte.
    std::set<std::size_t> allowed;
    for (std::size_t i = 0; i < 4; ++i) {
        allowed.insert(0x20 + i);
        allowed.insert(storedOffsetOf(0x40 + i, image));
    }
    for (std::size_t p = image.logoOffset; p < image.logoOffset + image.logoLength; ++p)
        allowed.insert(storedOffsetOf(p, image));
    for (std::size_t at = 0; at < packed.size(); ++at) {
        if (packed[at] != image.stored[at]) {
            ASSERT_TRUE(allowed.count(at)) << "byte at 0x" << std::hex << at << " changed";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Recipes, Family8202ToolOrder, ::testing::ValuesIn(imageRecipes()),
                         [](const auto& info) { return info.param.name; });

// A refused run: exit 1, one stderr line naming the file and what did not
// match, the input unchanged and no OUT, not even the one an earlier run left.
struct ToolRefusal {
    std::string name;
    std::function<ImageBytes()> make;  // the input file
    std::string tool;                  // "lib02L.dll" (IN OUT) or "libchs.dll 64|32"
    std::string what;                  // part of the stderr line
};

void PrintTo(const ToolRefusal& refusal, std::ostream* stream)
{
    *stream << refusal.name;
}

ImageBytes unpackedOf(const ImageRecipe& recipe)
{
    const GeneratedImage image = makeImage(recipe, stockLogo());
    TempFolder folder;
    writeFile(folder / "in", image.stored);
    const ToolRun unpack = run(folder, "lib02L.dll", {"0x70", (folder / "in").string(), (folder / "out").string()});
    if (unpack.exitCode != 0)
        throw std::runtime_error("unpacking a generated image failed: " + unpack.err);
    return readFile(folder / "out");
}

std::vector<ToolRefusal> toolRefusals()
{
    const auto stored = [](const std::string& recipe) { return makeImage(recipeNamed(recipe), stockLogo()); };
    const auto outerWrong = [=] {
        GeneratedImage image = stored("Mode3FlashOddContent");
        image.stored[0x22] ^= 0x80;
        return image.stored;
    };
    const auto innerWrong = [=] {
        GeneratedImage image = stored("Mode2BareEvenContent");
        ImageBytes plain = image.plain;
        plain[0x40] ^= 0x01;
        ImageBytes again = plain;
        referenceTransform(plain, again, image.transformEnd, image.mode);
        putLe32(again, 0x20, referenceSum(again, 0x50, image.storedEnd));
        return again;
    };
    const auto tooShort = [] { return makeImage(ImageRecipe{"Short", 3, 0x2F0, 0, false}, {}).stored; };
    const auto foreignTrailer = [] {
        ImageRecipe other = recipeNamed("Mode1FlashEvenContent");
        other.contentLength += 0x40;
        ImageBytes image = unpackedOf(recipeNamed("Mode1FlashEvenContent"));
        const ImageBytes donor = unpackedOf(other);
        std::copy(donor.end() - 0x40, donor.end(), image.end() - 0x40);
        return image;
    };
    const auto lengthChanged = [] {
        ImageBytes image = unpackedOf(recipeNamed("Mode3BareEvenContent"));
        image.erase(image.begin() + 0x2000, image.begin() + 0x2002);
        return image;
    };
    const auto truncatedTrailer = [] {
        ImageBytes image = unpackedOf(recipeNamed("Mode2FlashOddContent"));
        image.resize(image.size() - 0x20);
        return image;
    };
    return {
        {"UnpackOuterSumWrong", outerWrong, "lib02L.dll", "outer sum at 0x20 does not match"},
        {"UnpackInnerSumWrong", innerWrong, "lib02L.dll", "inner sum at 0x40 does not match"},
        {"UnpackContentTooShort", tooShort, "lib02L.dll", "content shorter than 0x400 bytes"},
        {"PackTrailerOfAnotherImage", foreignTrailer, "lib02L.dll", "belongs to another image"},
        {"PackPlainLengthChanged", lengthChanged, "lib02L.dll", "image length differs"},
        {"PackTrailerTruncated", truncatedTrailer, "lib02L.dll", "trailer is truncated"},
        {"Inner64TrailerOfAnotherImage", foreignTrailer, "libchs.dll 64", "belongs to another image"},
        {"Inner64TrailerTruncated", truncatedTrailer, "libchs.dll 64", "trailer is truncated"},
        {"Outer32InnerSumWrong", innerWrong, "libchs.dll 32", "inner sum at 0x40 does not match"},
    };
}

class Family8202ToolRefusals : public ::testing::TestWithParam<ToolRefusal> {};

TEST_P(Family8202ToolRefusals, NothingIsWrittenAndTheLineSaysWhy)
{
    ASSERT_FALSE(stockLogo().empty());
    TempFolder folder;
    const ImageBytes input = GetParam().make();
    ASSERT_FALSE(input.empty());
    const fs::path in = folder / "firmware.bin";
    const fs::path out = folder / "ROML.bin";
    writeFile(in, input);
    ToolRun result;
    if (GetParam().tool == "lib02L.dll") {
        writeFile(out, ImageBytes{'o', 'l', 'd'});
        result = run(folder, "lib02L.dll", {"0x70", in.string(), out.string()});
        EXPECT_FALSE(fs::exists(out)) << "an output was left behind";
    } else {
        result = run(folder, "libchs.dll", {in.string(), GetParam().tool.substr(GetParam().tool.size() - 2)});
    }
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find(in.string()), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(GetParam().what), std::string::npos) << result.err;
    EXPECT_TRUE(readFile(in) == input) << "the input was changed";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"firmware.bin"}) << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(Cases, Family8202ToolRefusals, ::testing::ValuesIn(toolRefusals()),
                         [](const auto& info) { return info.param.name; });

TEST(Family8202Checksums, Outer32SetsAMissingOuterSumOfASoundImage)
{
    ASSERT_FALSE(stockLogo().empty());
    TempFolder folder;
    const GeneratedImage image = makeImage(recipeNamed("Mode2FlashOddContent"), stockLogo());
    ImageBytes withoutSum = image.stored;
    putLe32(withoutSum, 0x20, 0);
    writeFile(folder / "ROMN1", withoutSum);
    const ToolRun result = run(folder, "libchs.dll", {(folder / "ROMN1").string(), "32"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(readFile(folder / "ROMN1") == image.stored);
}

TEST(Family8202Checksums, Inner64SetsTheInnerSumOfAnUnpackedImage)
{
    ASSERT_FALSE(stockLogo().empty());
    TempFolder folder;
    const GeneratedImage image = makeImage(recipeNamed("Mode3FlashOddContent"), stockLogo());
    ImageBytes unpacked = unpackedOf(recipeNamed("Mode3FlashOddContent"));
    const ImageBytes expected = unpacked;
    putLe32(unpacked, 0x40, 0x12345678);
    writeFile(folder / "ROMN", unpacked);
    const ToolRun result = run(folder, "libchs.dll", {(folder / "ROMN").string(), "64"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(readFile(folder / "ROMN") == expected);
    EXPECT_EQ(le32(expected, 0x40), referenceSum(image.plain, 0x50, image.plainEnd));
}

TEST(Family8202Checksums, FileOfNeitherKindIsLeftAloneWithOneLine)
{
    for (const std::string field : {"64", "32"}) {
        TempFolder folder;
        const ImageBytes raw(5000, 0x5A);
        writeFile(folder / "raw.bin", raw);
        const ToolRun result = run(folder, "libchs.dll", {(folder / "raw.bin").string(), field});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_NE(result.err.find("nothing was changed"), std::string::npos) << result.err;
        EXPECT_TRUE(readFile(folder / "raw.bin") == raw);
    }
}

struct InfoCase {
    std::string name;
    std::function<ImageBytes()> make;
    std::function<std::vector<std::string>()> lines;  // each must appear as a whole line
};

void PrintTo(const InfoCase& infoCase, std::ostream* stream)
{
    *stream << infoCase.name;
}

std::string hexText(std::size_t value)
{
    std::ostringstream text;
    text << "0x" << std::hex << value;
    return text.str();
}

// Made when a case runs, not when the cases are listed: the images need ffmpeg.
std::vector<InfoCase> infoCases()
{
    const auto mode2 = [] { return makeImage(recipeNamed("Mode2FlashOddContent"), stockLogo()); };
    const auto mode3 = [] { return makeImage(recipeNamed("Mode3BareEvenContent"), stockLogo()); };
    const auto logoLine = [=] {
        return "logo: offset " + hexText(mode2().logoOffset) + ", length " + hexText(mode2().logoLength) +
               " (in the unpacked form)";
    };
    return {
        {"StoredMode2", [=] { return mode2().stored; },
         [=] {
             return std::vector<std::string>{"kind: 8202-family image, stored form",
                                             "mode: 2",
                                             "file length: 0x100000",
                                             "plain content end (L): " + hexText(mode2().plainEnd),
                                             "stored content end (E): " + hexText(mode2().storedEnd),
                                             "outer sum at 0x20: holds",
                                             "inner sum at 0x40: holds",
                                             logoLine()};
         }},
        {"StoredMode3OuterSumWrong",
         [=] {
             ImageBytes stored = mode3().stored;
             stored[0x21] ^= 0x04;
             return stored;
         },
         [] {
             return std::vector<std::string>{
                 "kind: 8202-family image, stored form", "mode: 3", "outer sum at 0x20: does not hold",
                 "problem: 8202-family image: checksum error: the outer sum at 0x20 does not match the stored content",
                 "logo: not found"};
         }},
        {"UnpackedMode2", [] { return unpackedOf(recipeNamed("Mode2FlashOddContent")); },
         [=] {
             return std::vector<std::string>{
                 "kind: 8202-family image, unpacked by lib02L.dll (plain form with layout trailer)", "mode: 2",
                 "plain content end (L): " + hexText(mode2().plainEnd), "inner sum at 0x40: holds", logoLine()};
         }},
        {"Unknown", [] { return ImageBytes(4096, 0x33); },
         [] {
             return std::vector<std::string>{
                 "kind: unknown (not our container, no 8202-family marker): passed through unchanged",
                 "logo: not found"};
         }},
    };
}

class Family8202Info : public ::testing::TestWithParam<InfoCase> {};

TEST_P(Family8202Info, ReportNamesKindEndsSumsAndLogo)
{
    ASSERT_FALSE(stockLogo().empty());
    TempFolder folder;
    writeFile(folder / "firmware.bin", GetParam().make());
    const ToolRun result = run(folder, "lib02L.dll", {"--info", (folder / "firmware.bin").string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    for (const std::string& line : GetParam().lines())
        EXPECT_NE(("\n" + result.out).find("\n" + line + "\n"), std::string::npos)
            << "missing line: " << line << "\nin:\n"
            << result.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, Family8202Info, ::testing::ValuesIn(infoCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace lumvo::firmware::testing
