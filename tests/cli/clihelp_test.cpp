// Every command's help page as people read it: each option listed with the
// word for its value and its default, and none of CLI11's inner notation
// (type names with their checks, a flag's value in braces, a transformer's
// table of values), in English and in Chinese.
#include <gtest/gtest.h>

#include "clifixture.h"

namespace {

// One case of the table: its name names the test instance, its arguments make the page, and its
// lines are what the page must show.
struct HelpPage {
    const char* name;
    QStringList arguments;
    QStringList lines;  // each must start a line of the page, after its indent
};

// Lets gtest print the case's name instead of its raw bytes in failure messages.
void PrintTo(const HelpPage& page, std::ostream* out)
{
    *out << page.name;
}

class CliHelp : public testing::TestWithParam<HelpPage> {
protected:
    CliFixture fx;
};

TEST_P(CliHelp, ListsEveryOptionWithoutTheParsersNotation)
{
    const HelpPage& page = GetParam();
    const CliRun run = fx.run(page.arguments);
    SCOPED_TRACE(run.out.toStdString());
    // A help page must exit with 0 and leave standard error empty, so everything it prints goes to
    // standard output.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, QString());
    // A newline and two spaces in front anchor each text at the start of an indented line. A text
    // ending in "\n" also pins the whole line, so "--match-stock,--no-match-stock\n" fails if
    // anything is printed after it.
    for (const QString& line : page.lines)
        EXPECT_TRUE(run.out.contains(QStringLiteral("\n  ") + line)) << line.toStdString();
    // Any of these substrings anywhere in the output fails the page, descriptions included, so no
    // option's text may contain them either.
    for (const char* notation : {"ENUM", "{false}", "{true}", "->", "TEXT", "INT", " in [", "{zh_CN", "=4", "=10"})
        EXPECT_FALSE(run.out.contains(QString::fromLatin1(notation))) << notation;
}

// Long texts are matched together with their padding up to the description column, so a change in
// column width breaks them. The Chinese pages check the translated word in REQUIRED's place and
// the translated descriptions.
const HelpPage kPages[] = {
    {"Program", args({"--help"}),
     args({"-h,--help ", "--version ", "--lang zh_CN|en ", "info ", "extract ", "replace ", "carray ", "encode ",
           "verify "})},
    {"Info", args({"info", "--help"}), args({"FIRMWARE... REQUIRED ", "--json ", "-q,--quiet ", "-j,--jobs N "})},
    {"Extract", args({"extract", "--help"}),
     args({"FIRMWARE... REQUIRED ", "--mpg DIR ", "--c DIR ", "--png DIR ", "--array-name NAME ", "--logo N ",
           "--json ", "-f,--force "})},
    {"Replace", args({"replace", "--help"}),
     args({"FILES... REQUIRED ", "--firmware FIRMWARE ", "--logo N ", "-o,--output DIR ",
           "--minimum N                 Trials start at scale minimum + 1 (the window's minimum) (default: 4)",
           "--maximum N ", "--match-stock,--no-match-stock\n",
           "--fit keep|crop|stretch     How the picture fills the stock frame: keep (proportions, black borders), "
           "crop, stretch (default: keep)\n",
           "--exact,--no-exact ", "--soften,--no-soften ", "-f,--force "})},
    {"CArray", args({"carray", "--help"}),
     args({"PICTURE... REQUIRED ",
           "--scale N                   I-frame quantiser scale (the window's compression) "
           "(default: 10)",
           "-o,--output DIR ", "--array-name NAME           The C array's declarator (default: DVDTitle [])\n"})},
    {"Encode", args({"encode", "--help"}),
     args({"PICTURE REQUIRED ", "-o,--output DIR Excludes: --output-file\n", "--output-file FILE Excludes: --output\n",
           "--scale N Excludes: --target-bytes\n", "--target-bytes N Excludes: --scale\n", "--soften ", "--size WxH ",
           "-j,--jobs N ", "-f,--force "})},
    {"Verify", args({"verify", "--help"}), args({"ORIGINAL REQUIRED ", "NEW REQUIRED ", "--logo N ", "--json "})},
    {"ChineseReplace", args({"--lang", "zh_CN", "replace", "--help"}),
     args({"FILES... 必填 ", "--minimum N ",
           "--fit keep|crop|stretch     图片填入原画面尺寸的方式：keep（保持比例加黑边）、crop（填满并裁切）、"
           "stretch（拉伸）（默认：keep）\n",
           "--match-stock,--no-match-stock\n"})},
    {"ChineseEncode", args({"--lang", "zh_CN", "encode", "--help"}),
     args({"PICTURE 必填 ", "-o,--output DIR 不能同时使用: --output-file\n", "--output-file FILE ", "--size WxH "})},
};

// Instances are named after each page, for example
// Cli/CliHelp.ListsEveryOptionWithoutTheParsersNotation/ChineseReplace.
INSTANTIATE_TEST_SUITE_P(Cli, CliHelp, testing::ValuesIn(kPages),
                         [](const testing::TestParamInfo<HelpPage>& info) { return std::string(info.param.name); });

}  // namespace
