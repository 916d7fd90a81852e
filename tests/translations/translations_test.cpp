// The translation sources under translations/: every source text of the code
// is in each of them, each entry is finished and keeps the placeholders and
// the menu key of its source, the Chinese file repeats the source texts, the
// English one leaves nothing in Chinese, and the program carries them as
// they stand.
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

#include "tsfile.h"

namespace {

const char* const kLanguages[] = {"zh_CN", "en"};

QString tsPath(const QString& language)
{
    return QStringLiteral(LUMVO_SOURCE_DIR "/translations/lumvo_%1.ts").arg(language);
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

class TranslationFile : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ts = readTsFile(tsPath(QString::fromLatin1(GetParam())));
        ASSERT_TRUE(ts.error.isEmpty()) << ts.error.toStdString();
        ASSERT_FALSE(ts.messages.isEmpty());
    }
    TsFile ts;
};

TEST_P(TranslationFile, EveryEntryIsFinishedAndKeepsPlaceholdersAndMenuKeys)
{
    EXPECT_EQ(ts.language, QString::fromLatin1(GetParam()));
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
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-I"), QStringLiteral("src"), QStringLiteral("src/ui"), QStringLiteral("src/app"),
                   QStringLiteral("src/lists"), QStringLiteral("-ts"), fresh});
    ASSERT_TRUE(lupdate.waitForFinished(120000)) << lupdate.errorString().toStdString();
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    const TsFile code = readTsFile(fresh);
    ASSERT_TRUE(code.error.isEmpty()) << code.error.toStdString();
    ASSERT_FALSE(code.messages.isEmpty());

    const QSet<QString> inCode = sourceKeys(code);
    const QSet<QString> translated = sourceKeys(ts);
    for (const QString& missing : inCode - translated)
        ADD_FAILURE() << "not in lumvo_" << GetParam() << ".ts: " << missing.toStdString();
    for (const QString& stale : translated - inCode)
        ADD_FAILURE() << "no longer in the code: " << stale.toStdString();
}

TEST_P(TranslationFile, IsBuiltIntoTheProgramAsItStands)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/i18n/lumvo_%1.qm").arg(QString::fromLatin1(GetParam()))));
    for (const TsMessage& message : ts.messages) {
        const QString built =
            translator.translate(message.context.toUtf8().constData(), message.source.toUtf8().constData());
        // lrelease leaves out a translation equal to its source: the source is shown.
        EXPECT_EQ(built.isEmpty() ? message.source : built, message.translation) << describe(message).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslationFile, ::testing::ValuesIn(kLanguages));

TEST(ChineseTranslation, RepeatsTheSourceTextsExactly)
{
    const TsFile ts = readTsFile(tsPath(QStringLiteral("zh_CN")));
    ASSERT_TRUE(ts.error.isEmpty()) << ts.error.toStdString();
    for (const TsMessage& message : ts.messages)
        EXPECT_EQ(message.translation, message.source) << describe(message).toStdString();
}

TEST(EnglishTranslation, LeavesNothingInChinese)
{
    const TsFile ts = readTsFile(tsPath(QStringLiteral("en")));
    ASSERT_TRUE(ts.error.isEmpty()) << ts.error.toStdString();
    static const QRegularExpression chinese(
        QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    for (const TsMessage& message : ts.messages)
        EXPECT_FALSE(chinese.match(message.translation).hasMatch())
            << describe(message).toStdString() << " -> " << message.translation.toStdString();
}

TEST(TsReader, FindsPlaceholdersOnceEachInOrder)
{
    EXPECT_EQ(placeholdersOf(QStringLiteral("%2 of %1, %2 again, 100% and %10")),
              (QStringList{QStringLiteral("%2"), QStringLiteral("%1"), QStringLiteral("%10")}));
    EXPECT_TRUE(placeholdersOf(QStringLiteral("no placeholder % here")).isEmpty());
}

}  // namespace
