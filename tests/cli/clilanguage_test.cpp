// The command line's language: the locale variables of its environment
// (LC_ALL, then LC_MESSAGES, then LANG; zh* is Chinese, anything else and
// none English) or --lang choose it; help pages, usage errors and item lines
// follow it, while the JSON document and the exit codes stay the same in
// both languages.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "clifixture.h"
#include "windowfixture.h"

namespace {

enum class Speaks { Chinese, English };

bool holdsChinese(const QString& text)
{
    static const QRegularExpression chinese(
        QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return chinese.match(text).hasMatch();
}

// A run must be wholly in its language: Chinese output never falls back on
// CLI11's English words, English output holds no Chinese at all.
void expectWhollyIn(Speaks language, const QString& text)
{
    if (language == Speaks::English) {
        EXPECT_FALSE(holdsChinese(text));
        return;
    }
    for (const char* english : {"Usage:", "Options:", "Subcommands:", "REQUIRED", "Positionals:", "Run with --help",
                                "Print this help", "is required"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(english))) << english;
}

struct LanguageCase {
    const char* name;
    QStringList locale;  // "NAME=value"
    QStringList arguments;
    Speaks language;
    int exitCode;
    QString expected;  // on standard output for help, on standard error otherwise
};

void PrintTo(const LanguageCase& c, std::ostream* out)
{
    *out << c.name;
}

class CliLanguage : public testing::TestWithParam<LanguageCase> {
protected:
    CliFixture fx;
};

TEST_P(CliLanguage, SpeaksTheChosenLanguage)
{
    const LanguageCase& c = GetParam();
    const CliRun run = fx.run(c.arguments, c.locale);
    SCOPED_TRACE(("stdout: " + run.out + "\nstderr: " + run.err).toStdString());
    EXPECT_EQ(run.exitCode, c.exitCode);
    const QString& shown = c.exitCode == 0 ? run.out : run.err;
    EXPECT_TRUE(shown.contains(c.expected));
    expectWhollyIn(c.language, run.out + run.err);
}

const QStringList kChinese{QStringLiteral("LANG=zh_CN.UTF-8")};
const QStringList kEnglish{QStringLiteral("LANG=en_US.UTF-8")};

const LanguageCase kHelpCases[] = {
    // The program's help in each language, CLI11's own words included.
    {"ChineseHelp", kChinese, args({"--help"}), Speaks::Chinese, 0, QStringLiteral("用法: lumvo-cli [选项] 命令\n")},
    {"ChineseHelpListsCommands", kChinese, args({"--help"}), Speaks::Chinese, 0,
     QStringLiteral("\n命令:\n  info                        显示每个固件的格式、校验和与画面信息\n")},
    {"EnglishHelp", kEnglish, args({"--help"}), Speaks::English, 0,
     QStringLiteral("Usage: lumvo-cli [OPTIONS] SUBCOMMAND\n")},
    {"EnglishHelpFooter", kEnglish, args({"--help"}), Speaks::English, 0,
     QStringLiteral("Exit codes: 0 every item done, 1 some item failed")},
    // A command's help; the Chinese word REQUIRED (two columns a character)
    // keeps the description in CLI11's column, as in English.
    {"ChineseEncodeHelp", kChinese, args({"encode", "--help"}), Speaks::Chinese, 0,
     QStringLiteral("\n  PICTURE 必填                图片\n")},
    {"EnglishEncodeHelp", kEnglish, args({"encode", "--help"}), Speaks::English, 0,
     QStringLiteral("\n  PICTURE REQUIRED            The picture\n")},
    {"ChineseReplaceHelpHasOneOptionsGroup", kChinese, args({"replace", "--help"}), Speaks::Chinese, 0,
     QStringLiteral("\n选项:\n  -h,--help                   显示本帮助后退出\n  --firmware FIRMWARE")},
    {"EnglishReplaceHelp", kEnglish, args({"replace", "--help"}), Speaks::English, 0,
     QStringLiteral("One new firmware per picture, checked before it is kept\n")},
    // Which variable decides: the first set and not empty of LC_ALL, LC_MESSAGES, LANG.
    {"NoLocaleIsEnglish", {}, args({"--help"}), Speaks::English, 0, QStringLiteral("Usage:")},
    {"CLocaleIsEnglish", {QStringLiteral("LANG=C")}, args({"--help"}), Speaks::English, 0, QStringLiteral("Usage:")},
    {"PosixAllOverChineseLang",
     {QStringLiteral("LC_ALL=POSIX"), QStringLiteral("LANG=zh_CN.UTF-8")},
     args({"--help"}),
     Speaks::English,
     0,
     QStringLiteral("Usage:")},
    {"ChineseAllOverEnglishLang",
     {QStringLiteral("LC_ALL=zh_CN.UTF-8"), QStringLiteral("LANG=en_GB.UTF-8")},
     args({"--help"}),
     Speaks::Chinese,
     0,
     QStringLiteral("用法:")},
    {"TaiwanMessagesOverEnglishLang",
     {QStringLiteral("LC_MESSAGES=zh_TW.UTF-8"), QStringLiteral("LANG=en_US.UTF-8")},
     args({"--help"}),
     Speaks::Chinese,
     0,
     QStringLiteral("用法:")},
    {"EnglishMessagesOverChineseLang",
     {QStringLiteral("LC_MESSAGES=en_US.UTF-8"), QStringLiteral("LANG=zh_CN.UTF-8")},
     args({"--help"}),
     Speaks::English,
     0,
     QStringLiteral("Usage:")},
    {"EmptyAllIsSkipped",
     {QStringLiteral("LC_ALL="), QStringLiteral("LANG=zh_CN.UTF-8")},
     args({"--help"}),
     Speaks::Chinese,
     0,
     QStringLiteral("用法:")},
    // --lang wins over the environment, before or after the command's name.
    {"LangOptionEnglishOverChineseLocale", kChinese, args({"--lang", "en", "--help"}), Speaks::English, 0,
     QStringLiteral("Usage:")},
    {"LangOptionChineseAfterCommand",
     {QStringLiteral("LANG=C")},
     args({"encode", "--lang=zh_CN", "--help"}),
     Speaks::Chinese,
     0,
     QStringLiteral("把一张图片编码成 MPEG-1 画面码流\n")},
};

const LanguageCase kUsageErrorCases[] = {
    {"ChineseMissingArgument", kChinese, args({"verify", "fw.bin"}), Speaks::Chinese, 2,
     QStringLiteral("lumvo-cli: 缺少 NEW\n用 --help 查看详细说明。\n")},
    {"EnglishMissingArgument", kEnglish, args({"verify", "fw.bin"}), Speaks::English, 2,
     QStringLiteral("lumvo-cli: NEW is required\nRun with --help for more information.\n")},
    {"ChineseValueOutOfRange", kChinese, args({"replace", "fw.bin", "pic.bmp", "--minimum", "40"}), Speaks::Chinese, 2,
     QStringLiteral("--minimum：40 不在 0 到 30 之间")},
    {"EnglishValueOutOfRange", kEnglish, args({"replace", "fw.bin", "pic.bmp", "--minimum", "40"}), Speaks::English, 2,
     QStringLiteral("--minimum: Value 40 not in range 0 to 30")},
    {"ChineseUnknownOption", kChinese, args({"info", "--bogus", "fw.bin"}), Speaks::Chinese, 2,
     QStringLiteral("无法识别的参数：--bogus")},
    {"ChineseExclusiveOptions", kChinese,
     args({"encode", "p.bmp", "-o", "p.mpg", "--scale", "6", "--target-bytes", "900"}), Speaks::Chinese, 2,
     QStringLiteral("lumvo-cli: --scale 不能与 --target-bytes 同时使用\n")},
    {"ChineseNoCommand", kChinese, {}, Speaks::Chinese, 2, QStringLiteral("缺少命令")},
    {"ChineseUnknownCommand", kChinese, args({"frobnicate"}), Speaks::Chinese, 2,
     QStringLiteral("没有“frobnicate”这个命令")},
    {"EnglishUnknownCommand", kEnglish, args({"frobnicate"}), Speaks::English, 2,
     QStringLiteral("unknown command \"frobnicate\"")},
    {"ChineseOwnCheck", kChinese, args({"extract", "fw.bin"}), Speaks::Chinese, 2,
     QStringLiteral("extract：没有要写出的文件")},
    {"ChineseBadSize", kChinese, args({"encode", "p.bmp", "-o", "p.mpg", "--size", "10x"}), Speaks::Chinese, 2,
     QStringLiteral("--size 要写成 宽x高，各为 16 到 4095，而不是“10x”")},
    // A language --lang does not know is a usage error, worded in the environment's language.
    {"ChineseUnknownLang", kChinese, args({"--lang", "fr", "info", "fw.bin"}), Speaks::Chinese, 2,
     QStringLiteral("--lang：fr 不是")},
    {"EnglishUnknownLang", kEnglish, args({"--lang", "fr", "info", "fw.bin"}), Speaks::English, 2,
     QStringLiteral("--lang: fr not in {zh_CN,en}")},
};

const auto kCaseName = [](const testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Help, CliLanguage, testing::ValuesIn(kHelpCases), kCaseName);
INSTANTIATE_TEST_SUITE_P(UsageErrors, CliLanguage, testing::ValuesIn(kUsageErrorCases), kCaseName);

// Items on real firmware: the lines for people change with the language,
// the JSON document and the exit code do not.
class CliLanguageItems : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_GT(fx.logo().size(), 1000);
        ASSERT_FALSE(fx.makeFirmware(QStringLiteral("fw/DVD1.bin"), true).isEmpty());
        ASSERT_FALSE(fx.makeFirmware(QStringLiteral("fw/OTHER.bin"), true, 7).isEmpty());
        QByteArray damaged = fx.read(QStringLiteral("fw/DVD1.bin"));
        damaged[damaged.size() - 10] = char(damaged[damaged.size() - 10] ^ 0x5A);
        fx.write(QStringLiteral("fw/damaged.bin"), damaged);
        fx.write(QStringLiteral("pics/wide.bmp"), pictureFileBytes(160, 112, "BMP"));
    }

    void TearDown() override { EXPECT_EQ(fx.temporaryLeftovers(), QStringList()); }

    CliFixture fx;
};

TEST_F(CliLanguageItems, ItemLinesAndFailuresFollowTheLanguage)
{
    const QStringList arguments = args({"info", "fw/DVD1.bin", "fw/none.bin"});
    const CliRun chinese = fx.run(arguments, kChinese);
    EXPECT_EQ(chinese.exitCode, 1);
    EXPECT_TRUE(chinese.out.contains(QStringLiteral("fw/DVD1.bin: Lumvo 容器，已打包；校验和正确；画面位于 0x111e0")))
        << chinese.out.toStdString();
    EXPECT_TRUE(chinese.err.contains(QStringLiteral("lumvo-cli: fw/none.bin: “fw/none.bin”文件不存在")))
        << chinese.err.toStdString();
    expectWhollyIn(Speaks::Chinese, chinese.out + chinese.err);

    const CliRun english = fx.run(arguments, kEnglish);
    EXPECT_EQ(english.exitCode, 1);
    EXPECT_TRUE(
        english.out.contains(QStringLiteral("fw/DVD1.bin: Lumvo container, packed; checksums hold; logo at 0x111e0")))
        << english.out.toStdString();
    EXPECT_TRUE(english.err.contains(QStringLiteral("lumvo-cli: fw/none.bin: no such file \"fw/none.bin\"")))
        << english.err.toStdString();
    expectWhollyIn(Speaks::English, english.out + english.err);
}

TEST_F(CliLanguageItems, ReplacedFirmwareLineInChinese)
{
    const CliRun run = fx.run(args({"replace", "fw/DVD1.bin", "pics/wide.bmp", "-o", "out"}), kChinese);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("fw/DVD1.bin + pics/wide.bmp: out/8202L_DVD1_wide.bin（压缩值 ")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("字节，已核对）"))) << run.out.toStdString();
}

// Each command's JSON, with passing and failing items, byte for byte the
// same in both languages: field names, format names and error texts are
// English for scripts. --force lets the second run write the same outputs.
TEST_F(CliLanguageItems, JsonAndExitCodesDoNotChangeWithTheLanguage)
{
    const QStringList commands[] = {
        args({"info", "--json", "fw/DVD1.bin", "fw/none.bin", "fw/damaged.bin"}),
        args({"verify", "--json", "fw/DVD1.bin", "fw/OTHER.bin"}),
        args({"verify", "--json", "fw/DVD1.bin", "fw/DVD1.bin"}),
        args({"extract", "--json", "--force", "fw/DVD1.bin", "fw/none.bin", "--mpg", "out", "--png", "out"}),
        args({"replace", "--json", "--force", "fw/DVD1.bin", "pics/wide.bmp", "pics/none.bmp", "-o", "out"}),
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(QLatin1Char(' ')).toStdString());
        const CliRun english = fx.run(command, kEnglish);
        const CliRun chinese = fx.run(command, kChinese);
        EXPECT_FALSE(english.out.isEmpty());
        EXPECT_EQ(chinese.out, english.out);
        EXPECT_EQ(chinese.exitCode, english.exitCode);
        EXPECT_FALSE(holdsChinese(chinese.out));
        // The failures on standard error are still the user's.
        if (english.exitCode != 0) {
            EXPECT_TRUE(holdsChinese(chinese.err)) << chinese.err.toStdString();
        }
    }
}

}  // namespace
