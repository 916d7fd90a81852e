// The language choice: zh locales give Chinese and every other locale
// English; a remembered choice wins over the system's; the choice is stored
// in a section of its own, leaving the other settings as they were; and the
// installed translations change what tr() returns, for Lumvo's texts and
// for Qt's own.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/language.h"
#include "app/settingsfile.h"

using namespace lumvo::app;

namespace {

// One locale name and the language that languageOfLocale must give for it.
struct LocaleCase {
    const char* locale;
    Language expected;
};

class LanguageOfLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageOfLocale, ChineseForZhLocalesEnglishOtherwise)
{
    // The locale name is printed on failure so that the failing case is named.
    EXPECT_EQ(languageOfLocale(QLocale(QString::fromLatin1(GetParam().locale))), GetParam().expected)
        << GetParam().locale;
}

// Four Chinese locales, including bare "zh", and four others, including "C". Each test is named
// after its locale string, and every one of these strings is a valid, distinct gtest name.
INSTANTIATE_TEST_SUITE_P(Locales, LanguageOfLocale,
                         ::testing::Values(LocaleCase{"zh_CN", Language::Chinese},
                                           LocaleCase{"zh_TW", Language::Chinese},
                                           LocaleCase{"zh_HK", Language::Chinese}, LocaleCase{"zh", Language::Chinese},
                                           LocaleCase{"en_US", Language::English},
                                           LocaleCase{"de_DE", Language::English},
                                           LocaleCase{"ja_JP", Language::English}, LocaleCase{"C", Language::English}),
                         [](const auto& info) { return std::string(info.param.locale); });

TEST(LanguageCode, ReadsBackWhatItWritesAndRefusesOtherValues)
{
    // Each language's code must read back as that same language.
    for (Language language : {Language::Chinese, Language::English})
        EXPECT_EQ(languageOfCode(languageCode(language)), language);
    // Surrounding spaces and upper case are still accepted when a code is read.
    EXPECT_EQ(languageOfCode(QStringLiteral(" EN ")), Language::English);
    // A bare "zh" is refused as a code even though the "zh" locale gives Chinese, so a locale name
    // is not a stored code. Empty and unknown strings, and codes with extra text, all read as no
    // language.
    for (const char* bad : {"", "fr", "zh", "english", "zh_CN_x"})
        EXPECT_EQ(languageOfCode(QString::fromLatin1(bad)), std::nullopt) << bad;
}

// Each test gets a fresh temporary folder, and Lumvo.ini inside it does not exist until something
// writes it.
class LanguageSetting : public ::testing::Test {
protected:
    QTemporaryDir directory;
    QString ini() const { return directory.filePath(QStringLiteral("Lumvo.ini")); }
};

TEST_F(LanguageSetting, WithoutAChoiceTheSystemLanguageDecides)
{
    // With no file there is no remembered choice, so only the locale decides.
    EXPECT_EQ(rememberedLanguage(ini()), std::nullopt);
    EXPECT_EQ(startLanguage(ini(), QLocale(QStringLiteral("zh_CN"))), Language::Chinese);
    EXPECT_EQ(startLanguage(ini(), QLocale(QStringLiteral("en_GB"))), Language::English);
}

TEST_F(LanguageSetting, ARememberedChoiceWinsOverTheSystemLanguage)
{
    ASSERT_TRUE(rememberLanguage(ini(), Language::English));
    EXPECT_EQ(startLanguage(ini(), QLocale(QStringLiteral("zh_CN"))), Language::English);
    // A second rememberLanguage replaces the first choice rather than adding to it.
    ASSERT_TRUE(rememberLanguage(ini(), Language::Chinese));
    EXPECT_EQ(startLanguage(ini(), QLocale(QStringLiteral("en_US"))), Language::Chinese);
}

TEST_F(LanguageSetting, AnUnknownStoredValueFallsBackToTheSystemLanguage)
{
    // Writes the raw entry, which places the choice in section "Interface" under key "Language";
    // "fr" is no code, so each locale decides as if nothing were stored.
    ASSERT_TRUE(writeSetting(ini(), QStringLiteral("Interface"), QStringLiteral("Language"), QStringLiteral("fr")));
    EXPECT_EQ(startLanguage(ini(), QLocale(QStringLiteral("zh_TW"))), Language::Chinese);
    EXPECT_EQ(startLanguage(ini(), QLocale(QStringLiteral("fr_FR"))), Language::English);
}

TEST_F(LanguageSetting, IsStoredInASectionOfItsOwnLeavingTheOtherKeys)
{
    // Two unrelated sections are written first; both must read back unchanged after the language
    // is remembered.
    ASSERT_TRUE(writeSetting(ini(), QStringLiteral("保存文件"), QStringLiteral("保存文件目录"), QStringLiteral("/t/")));
    ASSERT_TRUE(writeSetting(ini(), QStringLiteral("数组"), QStringLiteral("数组名"), QStringLiteral("Logo []")));
    ASSERT_TRUE(rememberLanguage(ini(), Language::English));
    // English is stored as "en".
    EXPECT_EQ(readSetting(ini(), QStringLiteral("Interface"), QStringLiteral("Language")), QStringLiteral("en"));
    EXPECT_EQ(readSetting(ini(), QStringLiteral("保存文件"), QStringLiteral("保存文件目录")), QStringLiteral("/t/"));
    EXPECT_EQ(readSetting(ini(), QStringLiteral("数组"), QStringLiteral("数组名")), QStringLiteral("Logo []"));
}

TEST_F(LanguageSetting, AFileThatCannotBeWrittenIsReported)
{
    // A folder where the file should be: the write fails and nothing is stored.
    const QString blocked = directory.filePath(QStringLiteral("blocked.ini"));
    // A folder now stands at the file's path, so writing must fail and reading must find no
    // choice.
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_FALSE(rememberLanguage(blocked, Language::English));
    EXPECT_EQ(rememberedLanguage(blocked), std::nullopt);
}

struct InstalledTextCase {
    Language language;
    const char* context;
    const char* source;
    const char* expected;
};

class InstalledTranslations : public ::testing::TestWithParam<InstalledTextCase> {
protected:
    // Reinstalls Chinese after every case, so one case's language does not carry into later tests.
    void TearDown() override { installLanguage(Language::Chinese); }
};

TEST_P(InstalledTranslations, ChangeLumvosAndQtsOwnTexts)
{
    const InstalledTextCase& c = GetParam();
    // Without the installed translation the remaining checks would say nothing.
    ASSERT_TRUE(installLanguage(c.language));
    EXPECT_EQ(installedLanguage(), c.language);
    // The source texts are Chinese: Chinese returns them unchanged and English replaces them. Qt's
    // own "Cancel" works the other way round and becomes 取消 under Chinese.
    EXPECT_EQ(QCoreApplication::translate(c.context, c.source), QString::fromUtf8(c.expected))
        << c.context << " " << c.source;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, InstalledTranslations,
    ::testing::Values(InstalledTextCase{Language::English, "lumvo::ui::ReplacePage", "换画面", "Replace"},
                      InstalledTextCase{Language::Chinese, "lumvo::ui::ReplacePage", "换画面", "换画面"},
                      InstalledTextCase{Language::English, "JobMessages", "请先取出画面！",
                                        "Please extract the logo first!"},
                      InstalledTextCase{Language::Chinese, "JobMessages", "请先取出画面！", "请先取出画面！"},
                      // Qt's own buttons come from the qtbase translation Qt ships.
                      InstalledTextCase{Language::Chinese, "QPlatformTheme", "Cancel", "取消"},
                      InstalledTextCase{Language::English, "QPlatformTheme", "Cancel", "Cancel"}),
    [](const auto& info) {
        // Language and context repeat across cases, so the case index keeps each name unique.
        std::string name = languageCode(info.param.language).toStdString() + "_" + info.param.context + "_" +
                           std::to_string(info.index);
        // gtest names take only letters, digits and underscores, so the "::" in contexts becomes
        // "__".
        std::replace(name.begin(), name.end(), ':', '_');
        return name;
    });

}  // namespace
