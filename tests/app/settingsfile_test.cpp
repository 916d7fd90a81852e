// Lumvo.ini through readSetting/writeSetting: the file stays a plain INI file
// whose Chinese section and key names any INI reader finds, other keys
// survive a write, missing pieces read as empty, and a failed write keeps the
// earlier file whole.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/settingsfile.h"
#include "filesizelimit.h"

using namespace lumvo::engine;
using namespace lumvo::app;

namespace {

using IniContent = QMap<QString, QMap<QString, QString>>;

// A plain INI reader: "[section]" lines and "key=value" lines, nothing else.
IniContent parseIniText(const QByteArray& bytes)
{
    // Sections map to their keys; keys that come before any header fall under the empty section
    // name.
    IniContent content;
    QString section;
    // Trimming each line also strips the '\r' of CRLF files.
    for (QByteArray line : bytes.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            // Names are decoded with the local 8-bit encoding, the same encoding the tests use to
            // write their expected text.
            section = QString::fromLocal8Bit(line.mid(1, line.size() - 2));
        } else if (const qsizetype equals = line.indexOf('='); equals > 0) {
            content[section][QString::fromLocal8Bit(line.left(equals).trimmed())] =
                QString::fromLocal8Bit(line.mid(equals + 1).trimmed());
        }
    }
    return content;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool putFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only when the file opens and every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class SettingsFileTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // The path lies inside the fresh folder; no file exists there yet.
    QString ini = folder.filePath(QStringLiteral("Lumvo.ini"));
};

TEST_F(SettingsFileTest, ChineseSectionsAndKeysReadBackByAPlainIniReader)
{
    ASSERT_TRUE(writeSetting(ini, QStringLiteral("数组"), QStringLiteral("数组名"), QStringLiteral("标志 []")));
    ASSERT_TRUE(
        writeSetting(ini, QStringLiteral("保存文件"), QStringLiteral("保存文件目录"), QStringLiteral("/输出/标题/")));

    const QByteArray text = fileBytes(ini);
    // A leading BOM would make the first line fail the '[' test above, hiding the first section
    // from a plain reader.
    EXPECT_FALSE(text.startsWith("\xEF\xBB\xBF")) << "no byte-order mark";
    const IniContent content = parseIniText(text);
    EXPECT_EQ(content.value(QStringLiteral("数组")).value(QStringLiteral("数组名")), QStringLiteral("标志 []"));
    EXPECT_EQ(content.value(QStringLiteral("保存文件")).value(QStringLiteral("保存文件目录")),
              QStringLiteral("/输出/标题/"));
    // The section name is stored in the 8-bit encoding, as its own line.
    EXPECT_TRUE(text.contains(QStringLiteral("[保存文件]").toLocal8Bit()));
    // The key line has no spaces around '=' and carries its value unchanged.
    EXPECT_TRUE(text.contains(QStringLiteral("保存文件目录=/输出/标题/").toLocal8Bit()));

    EXPECT_EQ(readSetting(ini, QStringLiteral("保存文件"), QStringLiteral("保存文件目录")),
              QStringLiteral("/输出/标题/"));
    EXPECT_EQ(readSetting(ini, QStringLiteral("数组"), QStringLiteral("数组名")), QStringLiteral("标志 []"));
}

TEST_F(SettingsFileTest, ReadsAFileWrittenByAnotherProgram)
{
    const QByteArray written =
        QStringLiteral(
            "; written by hand\r\n[文件图片]\r\n图片目录=/图片/\r\n\r\n[保存文件]\r\n保存文件目录=D:\\work\\\r\n")
            .toLocal8Bit();
    ASSERT_TRUE(putFile(ini, written));
    EXPECT_EQ(readSetting(ini, QStringLiteral("保存文件"), QStringLiteral("保存文件目录")),
              QStringLiteral("D:\\work\\"));
    EXPECT_EQ(readSetting(ini, QStringLiteral("文件图片"), QStringLiteral("图片目录")), QStringLiteral("/图片/"));
}

TEST_F(SettingsFileTest, MissingFileSectionOrKeyReadsEmpty)
{
    EXPECT_EQ(readSetting(ini, QStringLiteral("保存文件"), QStringLiteral("保存文件目录")), QString()) << "no file";
    ASSERT_TRUE(writeSetting(ini, QStringLiteral("数组"), QStringLiteral("数组名"), QStringLiteral("x")));
    const struct {
        const char* section;
        const char* key;
    } missing[] = {{"保存文件", "保存文件目录"}, {"数组", "保存文件目录"}, {"", "数组名"}};
    for (const auto& piece : missing)
        EXPECT_EQ(readSetting(ini, QString::fromUtf8(piece.section), QString::fromUtf8(piece.key)), QString())
            << piece.section << " / " << piece.key;
    // A folder at the path reads as empty rather than as an error.
    EXPECT_EQ(readSetting(folder.path(), QStringLiteral("数组"), QStringLiteral("数组名")), QString()) << "a folder";
}

TEST_F(SettingsFileTest, WriteKeepsEveryOtherSectionAndKey)
{
    ASSERT_TRUE(
        writeSetting(ini, QStringLiteral("文件图片"), QStringLiteral("图片目录"), QStringLiteral("/pictures/")));
    ASSERT_TRUE(writeSetting(ini, QStringLiteral("数组"), QStringLiteral("数组名"), QStringLiteral("first")));
    ASSERT_TRUE(writeSetting(ini, QStringLiteral("数组"), QStringLiteral("其他"), QStringLiteral("kept")));
    // Overwrites the first value of 数组名; its neighbour 其他 must stay.
    ASSERT_TRUE(writeSetting(ini, QStringLiteral("数组"), QStringLiteral("数组名"), QStringLiteral("second")));
    // An empty value is stored as an empty value.
    ASSERT_TRUE(writeSetting(ini, QStringLiteral("保存文件"), QStringLiteral("保存文件目录"), QString()));

    const IniContent content = parseIniText(fileBytes(ini));
    EXPECT_EQ(content.value(QStringLiteral("文件图片")).value(QStringLiteral("图片目录")),
              QStringLiteral("/pictures/"));
    EXPECT_EQ(content.value(QStringLiteral("数组")).value(QStringLiteral("数组名")), QStringLiteral("second"));
    EXPECT_EQ(content.value(QStringLiteral("数组")).value(QStringLiteral("其他")), QStringLiteral("kept"));
    // The key must be present even though its value is empty.
    EXPECT_TRUE(content.value(QStringLiteral("保存文件")).contains(QStringLiteral("保存文件目录")));
    // Exactly two keys show that overwriting left one 数组名 entry, not two.
    EXPECT_EQ(content.value(QStringLiteral("数组")).size(), 2);
}

TEST_F(SettingsFileTest, FailedWriteKeepsTheEarlierFileWhole)
{
    ASSERT_TRUE(writeSetting(ini, QStringLiteral("数组"), QStringLiteral("数组名"), QStringLiteral("DVDTitle []")));
    const QByteArray before = fileBytes(ini);
    {
        // Any file of this process may grow to a few bytes only, whoever runs the test.
        FileSizeLimit limit(8);
        // GTEST_SKIP returns from the test; the limit's destructor still restores the earlier
        // limit and handler.
        if (!limit.active())
            GTEST_SKIP() << "no file size limit on this platform";
        EXPECT_FALSE(writeSetting(ini, QStringLiteral("保存文件"), QStringLiteral("保存文件目录"),
                                  QStringLiteral("/a/folder/long/enough/to/pass/the/limit/")));
    }
    // The earlier file is byte-for-byte what it was before the failed write.
    EXPECT_EQ(fileBytes(ini), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Lumvo.ini")})
        << "no temporary left";
}

TEST_F(SettingsFileTest, WriteToAPathThatIsAFolderFails)
{
    // A folder takes the file's place, so the write must fail.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Lumvo.ini")));
    EXPECT_FALSE(writeSetting(ini, QStringLiteral("数组"), QStringLiteral("数组名"), QStringLiteral("x")));
}

TEST_F(SettingsFileTest, FittingSettingsDefaultToBothOnWithProportionsKept)
{
    // The defaults equal a default-constructed FittingChoices, as the unknown-value test below
    // also relies on.
    EXPECT_EQ(readLogoFittingSettings(ini), (FittingChoices{true, StockFit::KeepProportions, true}));
    EXPECT_FALSE(QFile::exists(ini)) << "reading writes nothing";
}

TEST_F(SettingsFileTest, FittingSettingsRoundTripInTheirOwnSection)
{
    ASSERT_TRUE(writeSetting(ini, QStringLiteral("保存文件"), QStringLiteral("保存文件目录"), QStringLiteral("/out/")));
    // The four-field case differs from the last one only in its fourth field, which the
    // three-field cases leave at its default.
    const FittingChoices cases[] = {
        {false, StockFit::Stretch, false},        {true, StockFit::FillAndCrop, false},
        {false, StockFit::KeepProportions, true}, {true, StockFit::KeepProportions, true, false},
        {true, StockFit::KeepProportions, true},
    };
    for (const FittingChoices& settings : cases) {
        ASSERT_TRUE(writeLogoFittingSettings(ini, settings));
        EXPECT_EQ(readLogoFittingSettings(ini), settings);
    }
    // The file reflects the last case written, so the defaulted fourth field is stored as "1".
    const IniContent content = parseIniText(fileBytes(ini));
    EXPECT_EQ(content.value(QStringLiteral("换画面设置")),
              (QMap<QString, QString>{{QStringLiteral("匹配原画面"), QStringLiteral("1")},
                                      {QStringLiteral("缩放方式"), QStringLiteral("保持比例")},
                                      {QStringLiteral("精确填满"), QStringLiteral("1")},
                                      {QStringLiteral("放不下时柔化"), QStringLiteral("1")}}));
    EXPECT_EQ(content.value(QStringLiteral("保存文件")).value(QStringLiteral("保存文件目录")), QStringLiteral("/out/"));
    // Only the fitting section and 保存文件 exist, so writing the fitting settings adds no other
    // section.
    EXPECT_EQ(content.size(), 2) << "the specified sections are not touched";
}

TEST_F(SettingsFileTest, UnknownFittingValuesReadAsTheDefaults)
{
    // Values that cannot be read ("yes", an unknown fit name, an empty value) each fall back to
    // their default.
    ASSERT_TRUE(putFile(ini, QStringLiteral("[换画面设置]\n匹配原画面=yes\n缩放方式=旋转\n精确填满=\n").toLocal8Bit()));
    EXPECT_EQ(readLogoFittingSettings(ini), FittingChoices{});
    // Fields are read one by one: "0" gives false, 填满裁切 gives FillAndCrop, and the missing 精确填满
    // and 放不下时柔化 keys keep their defaults.
    ASSERT_TRUE(putFile(ini, QStringLiteral("[换画面设置]\n匹配原画面=0\n缩放方式=填满裁切\n").toLocal8Bit()));
    EXPECT_EQ(readLogoFittingSettings(ini), (FittingChoices{false, StockFit::FillAndCrop, true}));
}

}  // namespace
