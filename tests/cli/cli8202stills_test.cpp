// The stills of an 8202-family image through lumvo-cli, judged with the
// test's own generator and reader: --logo N of extract, replace and verify
// takes the N-th still in the order of the unpacked form (header area, then
// the modules in table order), and info lists the image's own facts (mode,
// texts, both sums, the module table and every still) as JSON and as lines
// under its summary.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "cli8202fixture.h"
#include "windowfixture.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace gen = lumvo::firmware::testing;

// The generator's stills in the order of the unpacked form.
std::vector<gen::GeneratedStill> stillsInOrder(const gen::GeneratedImage& image)
{
    std::vector<gen::GeneratedStill> stills;
    for (const auto& still : {image.logo, image.secondStill})
        if (still)
            stills.push_back(*still);
    std::sort(stills.begin(), stills.end(), [](const gen::GeneratedStill& a, const gen::GeneratedStill& b) {
        return a.unpackedOffset < b.unpackedOffset;
    });
    return stills;
}

// The image as checkLogoChange sees it when `still` is the one replaced.
gen::GeneratedImage withChangedStill(gen::GeneratedImage image, const gen::GeneratedStill& still)
{
    image.logo = still;
    return image;
}

// The bytes at a still's place in a reading: the plain header area, the raw
// slot's bytes or a deflated module's inflated bytes.
gen::ImageBytes bytesAtPlace(const gen::ReferenceReading& reading, const gen::GeneratedStill& still)
{
    const gen::ImageBytes* source = &reading.plain;
    if (still.place.where == gen::StillWhere::Module) {
        source = &reading.modules.at(still.place.slot).inflated;
    } else if (still.place.where == gen::StillWhere::RawSlot) {
        const auto raw = std::find_if(reading.modules.begin(), reading.modules.end(),
                                      [](const gen::ReferenceModule& module) { return !module.deflated; });
        if (raw == reading.modules.end())
            return {};
        source = &raw->inflated;
    }
    const std::size_t end = still.place.offset + still.bytes.size();
    if (end > source->size())
        return {};
    return gen::ImageBytes(source->begin() + std::ptrdiff_t(still.place.offset), source->begin() + std::ptrdiff_t(end));
}

// Width and height from the sequence header the still begins with.
std::pair<int, int> pictureSizeOf(const gen::ImageBytes& still)
{
    return {still[4] << 4 | still[5] >> 4, (still[5] & 0x0F) << 8 | still[6]};
}

// A field written "0x..." read as its number; nothing when it is not written so.
std::optional<quint64> hexField(const QJsonValue& value)
{
    const QString text = value.toString();
    if (!text.startsWith(QStringLiteral("0x")))
        return std::nullopt;
    bool ok = false;
    const quint64 number = text.mid(2).toULongLong(&ok, 16);
    return ok ? std::optional<quint64>(number) : std::nullopt;
}

// Text of the plain form from `at` up to its first zero byte.
QString textAt(const gen::ImageBytes& plain, std::size_t at)
{
    QString text;
    while (at < plain.size() && plain[at] != 0)
        text += QChar(plain[at++]);
    return text;
}

QString hex(std::uint64_t value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

class CliStills : public Cli8202ImageTest {
protected:
    void writeImage(const std::string& recipe)
    {
        writeFirmware(gen::makeStockImage(gen::namedRecipe(recipe)));
        ASSERT_TRUE(image.logo.has_value());
    }
};

// ---------------------------------------------------------------- --logo N

class CliLogoNumber
    : public CliStills
    , public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(writeImage(GetParam()));
        stills = stillsInOrder(image);
        ASSERT_EQ(stills.size(), 2u);
        fx.write(QStringLiteral("pics/p.bmp"), pictureFileBytes(160, 112, "BMP"));
    }

    std::vector<gen::GeneratedStill> stills;
};

TEST_P(CliLogoNumber, ExtractWritesExactlyTheStillOfTheNumber)
{
    // Without --logo the first still, as the window takes it.
    const std::vector<std::pair<QStringList, std::size_t>> runs{{{}, 0},
                                                                {{QStringLiteral("--logo"), QStringLiteral("1")}, 0},
                                                                {{QStringLiteral("--logo"), QStringLiteral("2")}, 1}};
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const QString folder = QStringLiteral("mpg%1").arg(k);
        const CliRun run =
            fx.run(QStringList{arg("extract"), arg("fw/DVD1.bin"), arg("--mpg"), folder} + runs[k].first);
        ASSERT_EQ(run.exitCode, 0) << runs[k].first.join(' ').toStdString() << ": " << run.err.toStdString();
        EXPECT_EQ(gen::fromQt(fx.read(folder + QStringLiteral("/DVD1.mpg"))), stills[runs[k].second].bytes)
            << "extract " << runs[k].first.join(' ').toStdString() << " did not write still " << runs[k].second + 1;
    }
}

TEST_P(CliLogoNumber, ReplaceChangesOnlyTheSecondStillAndVerifyLooksAtTheOneNamed)
{
    const CliRun replace =
        fx.run({arg("replace"), arg("--logo"), arg("2"), arg("fw/DVD1.bin"), arg("pics/p.bmp"), arg("-o"), arg("out")});
    ASSERT_EQ(replace.exitCode, 0) << replace.err.toStdString();
    const QString output = QStringLiteral("out/8202L_DVD1_p.bin");
    const gen::LogoChange change =
        gen::checkLogoChange(withChangedStill(image, stills[1]), gen::fromQt(fx.read(output)));
    EXPECT_EQ(change.fault, "");
    EXPECT_NE(change.logoNow, stills[1].bytes) << "the second still was not replaced";
    EXPECT_TRUE(gen::ffmpegDecodes(change.logoNow));
    EXPECT_EQ(bytesAtPlace(change.changed, stills[0]), stills[0].bytes) << "the first still changed";

    const CliRun verifySecond = fx.run({arg("verify"), arg("--logo"), arg("2"), arg("fw/DVD1.bin"), output});
    EXPECT_EQ(verifySecond.exitCode, 0) << verifySecond.err.toStdString();
    // Still 1 is unchanged, and the change lies outside it.
    const CliRun verifyFirst = fx.run({arg("verify"), arg("fw/DVD1.bin"), output});
    EXPECT_EQ(verifyFirst.exitCode, 1) << verifyFirst.out.toStdString();
    EXPECT_TRUE(verifyFirst.err.contains(QStringLiteral("outside"))) << verifyFirst.err.toStdString();
}

TEST_P(CliLogoNumber, AStillPastTheCountIsRefusedWithTheNumbersAndNothingIsWritten)
{
    const std::vector<QStringList> commands{
        {arg("extract"), arg("--logo"), arg("3"), arg("fw/DVD1.bin"), arg("--mpg"), arg("out"), arg("--c"), arg("out"),
         arg("--png"), arg("out")},
        {arg("replace"), arg("--logo"), arg("3"), arg("fw/DVD1.bin"), arg("pics/p.bmp"), arg("-o"), arg("out")},
        {arg("verify"), arg("--logo"), arg("3"), arg("fw/DVD1.bin"), arg("fw/DVD1.bin")}};
    for (const QStringList& command : commands) {
        const CliRun run = fx.run(command);
        EXPECT_EQ(run.exitCode, 1) << command.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("still 3")) && run.err.contains(QStringLiteral("2 found")))
            << command.join(' ').toStdString() << ": " << run.err.toStdString();
        EXPECT_FALSE(fx.exists(QStringLiteral("out"))) << command.join(' ').toStdString() << " wrote something";
    }
    EXPECT_EQ(gen::fromQt(fx.read(QStringLiteral("fw/DVD1.bin"))), image.stored);
}

// Two stills in two modules (one padded after its trailer); a still in the
// header area before one in the raw slot.
INSTANTIATE_TEST_SUITE_P(TwoStills, CliLogoNumber,
                         testing::Values("Mode2PaddedModuleTwoStills", "Mode4BareOddContentLogoInRawSlotStillInHeader"),
                         [](const auto& info) { return std::string(info.param); });

// ---------------------------------------------------------------- info

class CliInfo8202
    : public CliStills
    , public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(writeImage(GetParam()));
        stills = stillsInOrder(image);
    }

    // Whether a slot holds one of the generator's stills.
    bool holdsStill(std::size_t slot) const
    {
        const gen::ImageRecipe& recipe = gen::namedRecipe(GetParam());
        return std::any_of(stills.begin(), stills.end(), [&](const gen::GeneratedStill& still) {
            return (still.place.where == gen::StillWhere::Module && still.place.slot == slot) ||
                   (still.place.where == gen::StillWhere::RawSlot && recipe.rawSlot == slot);
        });
    }

    std::size_t slotOf(const gen::GeneratedStill& still) const
    {
        return still.place.where == gen::StillWhere::RawSlot ? gen::namedRecipe(GetParam()).rawSlot : still.place.slot;
    }

    std::vector<gen::GeneratedStill> stills;
};

TEST_P(CliInfo8202, JsonCarriesTheImagesModesSumsTableAndStills)
{
    const CliRun run = fx.run({arg("info"), arg("--json"), arg("fw/DVD1.bin")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonArray items = QJsonDocument::fromJson(run.out.toUtf8()).object()[QStringLiteral("items")].toArray();
    ASSERT_EQ(items.size(), 1) << run.out.toStdString();
    const QJsonObject facts = items[0].toObject()[QStringLiteral("facts")].toObject();

    EXPECT_EQ(facts[QStringLiteral("mode")].toInt(), image.mode);
    EXPECT_EQ(facts[QStringLiteral("version")].toString(), textAt(image.plain, 0x18).left(8));
    EXPECT_EQ(facts[QStringLiteral("customer")].toString(), textAt(image.plain, 0xB0));
    EXPECT_EQ(hexField(facts[QStringLiteral("checksum0x20Value")]), gen::le32(image.stored, 0x20));
    EXPECT_EQ(hexField(facts[QStringLiteral("checksum0x40Value")]), gen::le32(image.plain, 0x40));

    // The last slot runs to L as the inner sum's walk finds it: zero bytes at
    // the content's end (in mode 2 also the zero fill of its last 0x20-byte
    // block, transformed with it) cannot be told from the fill.
    const std::size_t plainEnd = gen::readReference(image.stored, {image.tableOffset, image.slotCount}).plainEnd;
    const QJsonObject table = facts[QStringLiteral("moduleTable")].toObject();
    EXPECT_EQ(hexField(table[QStringLiteral("offset")]), image.tableOffset);
    const QJsonArray slotList = table[QStringLiteral("slots")].toArray();
    ASSERT_EQ(std::size_t(slotList.size()), image.slotCount);
    for (std::size_t k = 0; k < image.slotCount; ++k) {
        const QJsonObject slot = slotList[qsizetype(k)].toObject();
        const gen::GeneratedModule& module = image.modules[k];
        SCOPED_TRACE("slot " + std::to_string(k));
        EXPECT_EQ(slot[QStringLiteral("index")].toInteger(-1), qint64(k));
        if (k < 17)
            EXPECT_EQ(slot[QStringLiteral("name")].toString(), QString::fromLatin1(gen::kSlotNames[k]));
        else
            EXPECT_FALSE(slot.contains(QStringLiteral("name")));
        EXPECT_EQ(slot[QStringLiteral("storage")].toString(),
                  module.raw ? QStringLiteral("raw") : QStringLiteral("deflated"));
        EXPECT_EQ(hexField(slot[QStringLiteral("offset")]), module.offset);
        const std::size_t next = k + 1 < image.slotCount ? image.modules[k + 1].offset : plainEnd;
        EXPECT_EQ(slot[QStringLiteral("storedBytes")].toInteger(-1), qint64(next - module.offset));
        EXPECT_EQ(slot[QStringLiteral("inflatedBytes")].toInteger(-1), qint64(module.inflated.size()));
        if (module.raw)
            EXPECT_FALSE(slot.contains(QStringLiteral("crc")));
        else
            EXPECT_EQ(slot[QStringLiteral("crc")].toString(), QStringLiteral("good"));
        EXPECT_EQ(slot[QStringLiteral("holdsStill")].toBool(!holdsStill(k)), holdsStill(k));
    }

    const QJsonArray listed = facts[QStringLiteral("stills")].toArray();
    ASSERT_EQ(std::size_t(listed.size()), stills.size());
    for (std::size_t k = 0; k < stills.size(); ++k) {
        const QJsonObject still = listed[qsizetype(k)].toObject();
        const gen::GeneratedStill& made = stills[k];
        SCOPED_TRACE("still " + std::to_string(k + 1));
        const char* area = made.place.where == gen::StillWhere::Header    ? "header area"
                           : made.place.where == gen::StillWhere::RawSlot ? "raw slot"
                                                                          : "module";
        EXPECT_EQ(still[QStringLiteral("area")].toString(), QString::fromLatin1(area));
        if (made.place.where == gen::StillWhere::Header) {
            EXPECT_FALSE(still.contains(QStringLiteral("slot")));
        } else {
            EXPECT_EQ(still[QStringLiteral("slot")].toInteger(-1), qint64(slotOf(made)));
            EXPECT_EQ(hexField(still[QStringLiteral("offsetInSlot")]), made.place.offset);
        }
        EXPECT_EQ(hexField(still[QStringLiteral("offset")]), made.unpackedOffset);
        EXPECT_EQ(still[QStringLiteral("bytes")].toInteger(-1), qint64(made.bytes.size()));
        const auto [width, height] = pictureSizeOf(made.bytes);
        EXPECT_EQ(still[QStringLiteral("width")].toInt(), width);
        EXPECT_EQ(still[QStringLiteral("height")].toInt(), height);
    }
}

// The words of a line: runs of letters, digits and '_' ("0x1a2b" is one word).
std::set<QString> wordsOf(const QString& line)
{
    std::set<QString> words;
    static const QRegularExpression word(QStringLiteral("\\w+"));
    for (auto match = word.globalMatch(line); match.hasNext();)
        words.insert(match.next().captured());
    return words;
}

// The one line of the output that starts (after its indent) with `start`.
QString lineStartingWith(const QString& out, const QString& start)
{
    QStringList found;
    for (const QString& line : out.split(QLatin1Char('\n')))
        if (line.trimmed().startsWith(start))
            found << line;
    return found.size() == 1 ? found.front() : QString();
}

TEST_P(CliInfo8202, LinesUnderTheSummaryCarryTheSumsTableAndStills)
{
    const CliRun run = fx.run({arg("info"), arg("fw/DVD1.bin")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto expectWords = [&](const QString& start, const std::vector<QString>& wanted) {
        const QString line = lineStartingWith(run.out, start);
        ASSERT_FALSE(line.isEmpty()) << "no single line starting with " << start.toStdString() << " in\n"
                                     << run.out.toStdString();
        const std::set<QString> words = wordsOf(line);
        for (const QString& word : wanted)
            EXPECT_TRUE(words.count(word)) << word.toStdString() << " missing from: " << line.toStdString();
    };

    expectWords(QStringLiteral("version"), {hex(gen::le32(image.stored, 0x20)), hex(gen::le32(image.plain, 0x40))});
    EXPECT_TRUE(run.out.contains(textAt(image.plain, 0x18).left(8)) && run.out.contains(textAt(image.plain, 0xB0)))
        << run.out.toStdString();
    const auto deflated = std::count_if(image.modules.begin(), image.modules.end(),
                                        [](const gen::GeneratedModule& module) { return !module.raw; });
    expectWords(QStringLiteral("module table"),
                {hex(image.tableOffset), QString::number(image.slotCount), QString::number(deflated)});
    for (std::size_t k = 0; k < stills.size(); ++k) {
        const gen::GeneratedStill& made = stills[k];
        const auto [width, height] = pictureSizeOf(made.bytes);
        std::vector<QString> wanted{hex(made.unpackedOffset), QString::number(made.bytes.size()),
                                    QString::number(width), QString::number(height)};
        if (made.place.where != gen::StillWhere::Header)
            wanted.push_back(QString::number(slotOf(made)));
        wanted.push_back(made.place.where == gen::StillWhere::Header    ? QStringLiteral("header")
                         : made.place.where == gen::StillWhere::RawSlot ? QStringLiteral("raw")
                                                                        : QStringLiteral("module"));
        expectWords(QStringLiteral("still %1 ").arg(k + 1), wanted);
    }
    EXPECT_TRUE(lineStartingWith(run.out, QStringLiteral("still %1 ").arg(stills.size() + 1)).isEmpty());
}

// Two stills in modules with a padded module; a still in the header area and
// one in the raw slot of a short header; another build's nine slots with the
// raw one last.
INSTANTIATE_TEST_SUITE_P(Recipes, CliInfo8202,
                         testing::Values("Mode2PaddedModuleTwoStills", "Mode4BareOddContentLogoInRawSlotStillInHeader",
                                         "Mode3NineSlotsRawSlotLast"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
