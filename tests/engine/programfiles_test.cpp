// Path helpers and the atomic file writer.
#include "engine/filebytes.h"
#include "engine/programfiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(ProgramFiles, ProgramFileJoinsWithOneSeparator)
{
    EXPECT_EQ(programFile("/opt/Lumvo Dir", kParameterFile), QDir::toNativeSeparators("/opt/Lumvo Dir/Mpgcfg.ini"));
}

struct PathCase {
    QString path;
    QString fileName;
    QString baseName;
};

TEST(ProgramFiles, FileAndBaseNames)
{
    const PathCase cases[] = {
        {"/home/u/pictures/sun.jpeg", "sun.jpeg", "sun."},
        {"/home/u/pictures/sun.jpg", "sun.jpg", "sun"},
        {"/a b/c d/logo one.bmp", "logo one.bmp", "logo one"},
        {"plain.bmp", "plain.bmp", "plain"},
        {"/x/.bmp", ".bmp", ""},
        {"/x/abc", "abc", ""},
        {"/x/folder/", "", ""},
        {"/x/图片.jpg", "图片.jpg", "图片"},
        {"", "", ""},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(fileNameOfPath(c.path), c.fileName) << c.path.toStdString();
        EXPECT_EQ(baseNameOfPath(c.path), c.baseName) << c.path.toStdString();
    }
}

TEST(ProgramFiles, BackslashSeparatesOnlyOnWindows)
{
#ifdef Q_OS_WIN
    EXPECT_EQ(fileNameOfPath("C:\\T\\BIN\\a.bin"), "a.bin");
    EXPECT_EQ(fileNameOfPath("C:\\T/BIN\\x/a.bin"), "a.bin");
#else
    EXPECT_EQ(fileNameOfPath("/t/odd\\name.bin"), "odd\\name.bin");
#endif
}

TEST(AtomicFile, ReplacesWholeFileAndKeepsOldOneOnFailure)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("Lumvo.PPM");
    ASSERT_TRUE(writeFileAtomically(path, "first, longer content"));
    ASSERT_TRUE(writeFileAtomically(path, "second"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "second");

    EXPECT_FALSE(writeFileAtomically(folder.filePath("missing folder/x"), "data"));
    EXPECT_FALSE(QFile::exists(folder.filePath("missing folder/x")));
    // A folder in the way of the target: nothing written, nothing left behind.
    ASSERT_TRUE(QDir(folder.path()).mkdir("taken"));
    EXPECT_FALSE(writeFileAtomically(folder.filePath("taken"), "data"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList({"Lumvo.PPM"}));
}

}  // namespace
