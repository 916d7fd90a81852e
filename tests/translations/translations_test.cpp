// The translation sources under translations/: every source text of the code
// is in each of them, each entry is finished and keeps the placeholders and
// the menu key of its source, and the programs carry them as they stand. The
// window's Chinese file repeats its (Chinese) source texts and its English
// one leaves nothing in Chinese; the command line's Chinese file, whose
// source texts are English, translates every one of them.
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

#include <ostream>

#include "tsfile.h"

namespace {

// One .ts file: the program's catalogue name and language, the language of
// its source texts and the source folders lupdate collects them from.
struct Catalogue {
    const char* name;  // translations/<name>.ts, built in as :/i18n/<name>.qm
    const char* language;
    const char* sourceLanguage;
    QStringList folders;
};

void PrintTo(const Catalogue& catalogue, std::ostream* out)
{
    *out << catalogue.name;
}

const QStringList kWindowFolders{QStringLiteral("src/ui"), QStringLiteral("src/app"), QStringLiteral("src/widgets")};

const Catalogue kCatalogues[] = {
    {"lumvo_zh_CN", "zh_CN", "zh_CN", kWindowFolders},
    {"lumvo_en", "en", "zh_CN", kWindowFolders},
#ifdef LUMVO_CLI_CATALOGUE
    {"lumvo-cli_zh_CN", "zh_CN", "en", {QStringLiteral("src/cli")}},
#endif
};

QString tsPath(const QString& name)
{
    return QStringLiteral(LUMVO_SOURCE_DIR "/translations/%1.ts").arg(name);
}

// Han characters and the full-width punctuation Chinese text uses.
const QRegularExpression& chineseText()
{
    static const QRegularExpression chinese(
        QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return chinese;
}

QString describe(const TsMessage& message)
{
    return message.context + QStringLiteral(" / ") + message.source;
}

QSet<QString> sourceKeys(const TsFile& ts)
{
    QSet<QString> keys;
    for (const TsMessage& message : ts.messages)
        keys.insert(describe(message));
    return keys;
}

// "&N" in "&N.选项": the key that opens a menu item.
QString menuKeyOf(const QString& text)
{
    static const QRegularExpression key(QStringLiteral("&[^&\\s]"));
    return key.match(text).captured();
}

class TranslationFile : public ::testing::TestWithParam<Catalogue> {
protected:
    void SetUp() override
    {
        ts = readTsFile(tsPath(QString::fromLatin1(GetParam().name)));
        ASSERT_TRUE(ts.error.isEmpty()) << ts.error.toStdString();
        ASSERT_FALSE(ts.messages.isEmpty());
    }
    TsFile ts;
};

TEST_P(TranslationFile, EveryEntryIsFinishedAndKeepsPlaceholdersAndMenuKeys)
{
    EXPECT_EQ(ts.language, QString::fromLatin1(GetParam().language));
    for (const TsMessage& message : ts.messages) {
        const std::string where = describe(message).toStdString();
        EXPECT_TRUE(message.type.isEmpty()) << where << " is " << message.type.toStdString();
        EXPECT_FALSE(message.translation.isEmpty()) << where;
        QStringList sourcePlaceholders = placeholdersOf(message.source);
        QStringList translatedPlaceholders = placeholdersOf(message.translation);
        sourcePlaceholders.sort();
        translatedPlaceholders.sort();
        EXPECT_EQ(translatedPlaceholders, sourcePlaceholders) << where;
        EXPECT_EQ(menuKeyOf(message.translation), menuKeyOf(message.source)) << where;
    }
}

TEST_P(TranslationFile, HoldsEverySourceTextOfTheCodeAndNoOther)
{
    // lupdate collects the texts of the code afresh, as scripts/translations does.
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString fresh = directory.filePath(QStringLiteral("fresh.ts"));
    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(LUMVO_SOURCE_DIR));
    lupdate.start(QStringLiteral(LUMVO_LUPDATE),
                  QStringList{QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                              QStringLiteral("-source-language"), QString::fromLatin1(GetParam().sourceLanguage),
                              QStringLiteral("-I"), QStringLiteral("src")} +
                      GetParam().folders + QStringList{QStringLiteral("-ts"), fresh});
    ASSERT_TRUE(lupdate.waitForFinished(120000)) << lupdate.errorString().toStdString();
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    const TsFile code = readTsFile(fresh);
    ASSERT_TRUE(code.error.isEmpty()) << code.error.toStdString();
    ASSERT_FALSE(code.messages.isEmpty());

    const QSet<QString> inCode = sourceKeys(code);
    const QSet<QString> translated = sourceKeys(ts);
    for (const QString& missing : inCode - translated)
        ADD_FAILURE() << "not in " << GetParam().name << ".ts: " << missing.toStdString();
    for (const QString& stale : translated - inCode)
        ADD_FAILURE() << "no longer in the code: " << stale.toStdString();
}

TEST_P(TranslationFile, IsBuiltIntoTheProgramAsItStands)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/i18n/%1.qm").arg(QString::fromLatin1(GetParam().name))));
    for (const TsMessage& message : ts.messages) {
        const QString built =
            translator.translate(message.context.toUtf8().constData(), message.source.toUtf8().constData());
        // lrelease leaves out a translation equal to its source: the source is shown.
        EXPECT_EQ(built.isEmpty() ? message.source : built, message.translation) << describe(message).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogues, TranslationFile, ::testing::ValuesIn(kCatalogues), [](const auto& info) {
    QString name = QString::fromLatin1(info.param.name);
    return name.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
});

TEST(ChineseTranslation, RepeatsTheSourceTextsExactly)
{
    const TsFile ts = readTsFile(tsPath(QStringLiteral("lumvo_zh_CN")));
    ASSERT_TRUE(ts.error.isEmpty()) << ts.error.toStdString();
    for (const TsMessage& message : ts.messages)
        EXPECT_EQ(message.translation, message.source) << describe(message).toStdString();
}

TEST(EnglishTranslation, LeavesNothingInChinese)
{
    const TsFile ts = readTsFile(tsPath(QStringLiteral("lumvo_en")));
    ASSERT_TRUE(ts.error.isEmpty()) << ts.error.toStdString();
    for (const TsMessage& message : ts.messages)
        EXPECT_FALSE(chineseText().match(message.translation).hasMatch())
            << describe(message).toStdString() << " -> " << message.translation.toStdString();
}

#ifdef LUMVO_CLI_CATALOGUE
// A text copied over in English, or left as its source, would reach a
// Chinese user as English: every entry must be in Chinese.
TEST(CommandLineChineseTranslation, TranslatesEverySourceText)
{
    const TsFile ts = readTsFile(tsPath(QStringLiteral("lumvo-cli_zh_CN")));
    ASSERT_TRUE(ts.error.isEmpty()) << ts.error.toStdString();
    ASSERT_FALSE(ts.messages.isEmpty());
    for (const TsMessage& message : ts.messages)
        EXPECT_TRUE(chineseText().match(message.translation).hasMatch())
            << describe(message).toStdString() << " -> " << message.translation.toStdString();
}
#endif

TEST(TsReader, FindsPlaceholdersOnceEachInOrder)
{
    EXPECT_EQ(placeholdersOf(QStringLiteral("%2 of %1, %2 again, 100% and %10")),
              (QStringList{QStringLiteral("%2"), QStringLiteral("%1"), QStringLiteral("%10")}));
    EXPECT_TRUE(placeholdersOf(QStringLiteral("no placeholder % here")).isEmpty());
}

}  // namespace
