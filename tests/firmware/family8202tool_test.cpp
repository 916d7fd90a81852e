// lib02L.dll and libchs.dll as programs on 8202-family images, in the order
// the replacement runs them: unpack, libchs 64, pack, libchs 32. Outputs are
// judged by the generator's images and the test's own reader; refusals must
// leave no output (not even an earlier one) and an unchanged input.
#include "family8202reference.h"

#include "firmware/filestore.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace lumvo::firmware::testing {
namespace {

// This ASSERT returns only from the helper, but its failure still marks the running test as
// failed.
void writeFile(const fs::path& path, const ImageBytes& bytes)
{
    ASSERT_TRUE(writeFileAtomically(path, bytes)) << path;
}

// A missing file reads as empty, so it compares unequal to any non-empty expected bytes.
ImageBytes readFile(const fs::path& path)
{
    return readWholeFile(path).value_or(ImageBytes{});
}

// Each tool runs with the temp folder as its working directory.
ToolRun run(const TempFolder& folder, const std::string& tool, const std::vector<std::string>& arguments)
{
    return runTool(tool, arguments, folder.path());
}

class Family8202ToolOrder : public ::testing::TestWithParam<ImageRecipe> {
protected:
    void SetUp() override
    {
        // An ASSERT failing in SetUp skips the test body.
        ASSERT_FALSE(stockLogo().empty()) << "ffmpeg could not make the test logo";
        ASSERT_FALSE(secondStillPicture().empty()) << "ffmpeg could not make the second still";
    }
};

// The unpacked form: the header area, every module inflated in table order,
// the bytes after E, then the layout record; the sequence gives back the file.
TEST_P(Family8202ToolOrder, UnchangedImageComesBackByteForByte)
{
    TempFolder folder;
    const GeneratedImage image = makeStockImage(GetParam());
    // The empty change leaves the content as it is, so the packed result must equal the original
    // stored file.
    const ToolSequence sequence = replaceThroughTools(folder, image.stored, [](ImageBytes&) {});
    ASSERT_EQ(sequence.failure, "");
    const UnpackedParts parts = splitUnpacked(sequence.unpacked);
    // Only the content part is compared here; the layout record is not checked against anything.
    EXPECT_EQ(differenceOf(parts.content, image.unpackedContent()), "") << "the unpacked form's content part";
    EXPECT_EQ(differenceOf(sequence.packed, image.stored), "") << "the packed file";
}

TEST_P(Family8202ToolOrder, ChangedLogoChangesOnlyTheLogoAndWhatHoldsIt)
{
    ASSERT_FALSE(newLogoOfStockLength().empty()) << "ffmpeg could not make the new logo";
    TempFolder folder;
    const GeneratedImage image = makeStockImage(GetParam());
    const ImageBytes& newLogo = newLogoOfStockLength();
    const ToolSequence sequence = replaceThroughTools(folder, image.stored, [&](ImageBytes& content) {
        // The new logo has the stock length, so overwriting it at the unpacked offset keeps the
        // content's length, and with it the record, valid.
        std::copy(newLogo.begin(), newLogo.end(), content.begin() + std::ptrdiff_t(image.logo->unpackedOffset));
    });
    ASSERT_EQ(sequence.failure, "");
    const LogoChange change = checkLogoChange(image, sequence.packed);
    EXPECT_EQ(change.fault, "");
    EXPECT_TRUE(change.logoNow == newLogo) << "the new logo is not at the old logo's place";

    // A logo outside the deflated modules moves nothing: the plain forms
    // differ in the logo's bytes and the two sum fields only.
    if (image.logo->place.where == StillWhere::Module || !change.fault.empty())
        return;
    // This is reached only for header or raw-slot logos whose check passed; plainOffset is where
    // the logo sits in the plain form.
    const std::size_t logoStart = image.logo->plainOffset, logoEnd = logoStart + newLogo.size();
    // The loop stops at the first unexpected byte, so one failure is reported.
    for (std::size_t at = 0; at < image.plain.size(); ++at) {
        const bool allowed =
            (at >= 0x20 && at < 0x24) || (at >= 0x40 && at < 0x44) || (at >= logoStart && at < logoEnd);
        if (!allowed && change.changed.plain[at] != image.plain[at]) {
            ADD_FAILURE() << "plain byte 0x" << std::hex << at << " changed";
            break;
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
    // For libchs.dll, the last two characters give the field argument, 64 or 32.
    std::string tool;                  // "lib02L.dll" (IN OUT) or "libchs.dll 64|32"
    std::string what;                  // part of the stderr line
};

// gtest prints each case by its name instead of its lambdas.
void PrintTo(const ToolRefusal& refusal, std::ostream* stream)
{
    *stream << refusal.name;
}

// This throws instead of asserting, because an ASSERT needs a void function and this one returns
// the bytes.
ImageBytes unpackedOf(const ImageRecipe& recipe)
{
    const GeneratedImage image = makeStockImage(recipe);
    TempFolder folder;
    writeFile(folder / "in", image.stored);
    const ToolRun unpack = run(folder, "lib02L.dll", {"0x70", (folder / "in").string(), (folder / "out").string()});
    if (unpack.exitCode != 0)
        throw std::runtime_error("unpacking a generated image failed: " + unpack.err);
    return readFile(folder / "out");
}

std::vector<ToolRefusal> toolRefusals()
{
    // Each lambda builds its image only when the case's make runs.
    const auto stored = [](const std::string& recipe) { return makeStockImage(namedRecipe(recipe)); };
    const auto outerWrong = [=] {
        GeneratedImage image = stored("Mode3FlashSettingsAfterE");
        // The flipped bit lies inside the outer sum field at 0x20 to 0x23, so the stored sum no
        // longer matches.
        image.stored[0x22] ^= 0x80;
        return image.stored;
    };
    const auto innerWrong = [=] {
        const GeneratedImage image = stored("Mode2BareLogoInRawSlotOddContent");
        ImageBytes plain = image.plain;
        // The inner sum field is changed in the plain form, and then the image is stored again
        // with the same mode and L.
        plain[0x40] ^= 0x01;
        return storeImage(plain, image.mode, image.plainEnd);
    };
    const auto tooShort = [=] {
        const ImageBytes image = stored("Mode3BareContentEndsOnGrid").stored;
        // The result is 0x3FE bytes, two short of 0x400.
        return ImageBytes(image.begin(), image.begin() + 0x3FE);
    };
    // The content part of one image with the layout record of another that
    // differs only in the data after E.
    const auto foreignTrailer = [] {
        ImageRecipe other = namedRecipe("Mode1FlashLogoInModule");
        // This recipe differs only in settingsAt, so the donor's record belongs to a different
        // image.
        other.settingsAt = 0xF0000;
        ImageBytes image = splitUnpacked(unpackedOf(namedRecipe("Mode1FlashLogoInModule"))).content;
        const ImageBytes donor = splitUnpacked(unpackedOf(other)).record;
        image.insert(image.end(), donor.begin(), donor.end());
        return image;
    };
    const auto lengthChanged = [] {
        ImageBytes image = unpackedOf(namedRecipe("Mode3BareContentEndsOnGrid"));
        // Two bytes are removed from the unpacked form, so its length no longer matches the
        // record.
        image.erase(image.begin() + 0x1000, image.begin() + 0x1002);
        return image;
    };
    const auto truncatedTrailer = [] {
        ImageBytes image = unpackedOf(namedRecipe("Mode2FlashContentEndsOnGrid"));
        // Dropping 0x20 bytes cuts into the record's final 0x40-byte block.
        image.resize(image.size() - 0x20);
        return image;
    };
    return {
        {"UnpackOuterSumWrong", outerWrong, "lib02L.dll", "outer sum at 0x20 does not match"},
        {"UnpackInnerSumWrong", innerWrong, "lib02L.dll", "inner sum at 0x40 does not match"},
        {"UnpackFileShorterThan0x400", tooShort, "lib02L.dll", "content shorter than 0x400 bytes"},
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
        // A stale output is placed first, so the case proves that a refusal also removes an
        // earlier OUT.
        writeFile(out, ImageBytes{'o', 'l', 'd'});
        result = run(folder, "lib02L.dll", {"0x70", in.string(), out.string()});
        EXPECT_FALSE(fs::exists(out)) << "an output was left behind";
    } else {
        // libchs.dll gets the file and the field, taken from the last two characters of the tool
        // string.
        result = run(folder, "libchs.dll", {in.string(), GetParam().tool.substr(GetParam().tool.size() - 2)});
    }
    EXPECT_EQ(result.exitCode, 1);
    // Exactly one newline means stderr holds exactly one line.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find(in.string()), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(GetParam().what), std::string::npos) << result.err;
    EXPECT_TRUE(readFile(in) == input) << "the input was changed";
    // Afterwards the folder must hold only the input: no output and no temporary file.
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
    const GeneratedImage image = makeStockImage(namedRecipe("Mode2FlashContentEndsOnGrid"));
    ImageBytes withoutSum = image.stored;
    // The outer sum field is zeroed, and libchs.dll 32 must set it back so the file equals the
    // generator's stored bytes exactly.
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
    const GeneratedImage image = makeStockImage(namedRecipe("Mode3FlashSettingsAfterE"));
    ImageBytes unpacked = unpackedOf(namedRecipe("Mode3FlashSettingsAfterE"));
    const ImageBytes expected = unpacked;
    // A wrong inner sum is written into the unpacked file. libchs.dll 64 must restore it, and the
    // restored value must equal the reference sum over the plain form from 0x50 to L.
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
        // 5000 bytes of 0x5A are neither form, so for both fields the run must exit 0, print one
        // line and leave the file as it was.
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
    // This matches the tool's number format as the expected lines use it: lowercase hex, a 0x
    // prefix and no padding.
    text << "0x" << std::hex << value;
    return text.str();
}

// Made when a case runs, not when the cases are listed: the images need
// ffmpeg. L is where the inner-sum walk ends, as the test's reader finds it.
std::vector<InfoCase> infoCases()
{
    // Mode 2 with L on the 0x400 grid: the sums' walks find the writer's L.
    const auto mode2 = [] { return makeStockImage(namedRecipe("Mode2FlashContentEndsOnGrid")); };
    const auto mode3 = [] { return makeStockImage(namedRecipe("Mode3BareContentEndsOnGrid")); };
    // Each call to mode2() builds the image again.
    const auto logoLine = [=] {
        return "logo: offset " + hexText(mode2().logo->unpackedOffset) + ", length " +
               hexText(mode2().logo->bytes.size()) + " (in the unpacked form)";
    };
    const auto sumLines = [](const GeneratedImage& image) {
        return std::vector<std::string>{"outer sum at 0x20: holds (" + hexText(le32(image.stored, 0x20)) + ")",
                                        "inner sum at 0x40: holds (" + hexText(le32(image.plain, 0x40)) + ")"};
    };
    const auto mode3OuterSumWrong = [=] {
        ImageBytes stored = mode3().stored;
        // The flipped bit lies in byte 0x21 of the outer sum field.
        stored[0x21] ^= 0x04;
        return stored;
    };
    return {
        {"StoredMode2", [=] { return mode2().stored; },
         [=] {
             // L is expected from the test's own reader, while E comes from the generator.
             const GeneratedImage image = mode2();
             std::vector<std::string> lines{"kind: 8202-family image, stored form",
                                            "mode: 2",
                                            "version: 02L-D-07",
                                            "customer: LUMVO TEST PLAYER 8202 CUSTOMER",
                                            "file length: 0x100000",
                                            "plain content end (L): " + hexText(readReference(image.stored).plainEnd),
                                            "stored content end (E): " + hexText(image.storedEnd),
                                            logoLine()};
             const std::vector<std::string> sums = sumLines(image);
             lines.insert(lines.end(), sums.begin(), sums.end());
             return lines;
         }},
        {"StoredMode3OuterSumWrong", mode3OuterSumWrong,
         [=] {
             // The expected value is read from a freshly altered image, because each call of the
             // lambda builds the image again.
             return std::vector<std::string>{
                 "kind: 8202-family image, stored form", "mode: 3",
                 "outer sum at 0x20: does not hold (" + hexText(le32(mode3OuterSumWrong(), 0x20)) + ")",
                 "problem: 8202-family image: checksum error: the outer sum at 0x20 does not match the stored content",
                 "logo: not found"};
         }},
        {"UnpackedMode2", [] { return unpackedOf(namedRecipe("Mode2FlashContentEndsOnGrid")); },
         [=] {
             const GeneratedImage image = mode2();
             return std::vector<std::string>{
                 "kind: 8202-family image, unpacked by lib02L.dll (modules inflated, layout record behind)", "mode: 2",
                 "plain content end (L): " + hexText(readReference(image.stored).plainEnd),
                 "inner sum at 0x40: holds (" + hexText(le32(image.plain, 0x40)) + ")", logoLine()};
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
    // The lines are built only at run time, after the SetUp-style check that the logo exists.
    const ToolRun result = run(folder, "lib02L.dll", {"--info", (folder / "firmware.bin").string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Putting a newline before the output and around each line makes only a whole line match,
    // including the first; the last line must end with a newline.
    for (const std::string& line : GetParam().lines())
        EXPECT_NE(("\n" + result.out).find("\n" + line + "\n"), std::string::npos)
            << "missing line: " << line << "\nin:\n"
            << result.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, Family8202Info, ::testing::ValuesIn(infoCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace lumvo::firmware::testing
