// Path helpers, the atomic file writer and the working-file writer.
#include "engine/filebytes.h"
#include "engine/programfiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace lumvo::engine;

namespace {

// The folder has a space in it and no trailing separator, yet the result has exactly one
// separator. The check compares it in native form.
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
    // In every row the base name is the file name without its last four characters, and it is
    // empty when the name has four or fewer. So "sun.jpeg" keeps "sun.", while "abc" and ".bmp"
    // give "". A path ending in a separator has an empty file name.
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

// On Windows a backslash separates parts, even mixed with slashes. Elsewhere it stays part of the
// file name.
TEST(ProgramFiles, BackslashSeparatesOnlyOnWindows)
{
#ifdef Q_OS_WIN
    EXPECT_EQ(fileNameOfPath("C:\\T\\BIN\\a.bin"), "a.bin");
    EXPECT_EQ(fileNameOfPath("C:\\T/BIN\\x/a.bin"), "a.bin");
#else
    EXPECT_EQ(fileNameOfPath("/t/odd\\name.bin"), "odd\\name.bin");
#endif
}

// An unreadable file gives a marker text, so a missing file fails the equality checks instead of
// matching an expected empty content.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST(AtomicFile, ReplacesWholeFileAndKeepsOldOneOnFailure)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("Lumvo.PPM");
    // The first content is longer, so reading back only "second" shows the file was replaced
    // whole, not overwritten in place with an old tail left behind.
    ASSERT_TRUE(writeFileAtomically(path, "first, longer content"));
    ASSERT_TRUE(writeFileAtomically(path, "second"));
    EXPECT_EQ(contentOf(path), "second");

    // A missing parent folder makes the write fail, and no file appears.
    EXPECT_FALSE(writeFileAtomically(folder.filePath("missing folder/x"), "data"));
    EXPECT_FALSE(QFile::exists(folder.filePath("missing folder/x")));
    // A folder in the way of the target: nothing written, nothing left behind.
    ASSERT_TRUE(QDir(folder.path()).mkdir("taken"));
    EXPECT_FALSE(writeFileAtomically(folder.filePath("taken"), "data"));
    // Only the earlier file is left, so the failed write left no temporary file in the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList({"Lumvo.PPM"}));
}

TEST(WorkingFile, ReplacesAnEarlierFileAndNeverWritesThroughALink)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("ROMN");
    ASSERT_TRUE(writeWorkingFile(path, "first, longer content"));
    ASSERT_TRUE(writeWorkingFile(path, "second"));
    EXPECT_EQ(contentOf(path), "second");

#ifndef Q_OS_WIN
    // A link planted at the name is replaced; the file it pointed at is untouched.
    const QString elsewhere = folder.filePath("elsewhere");
    ASSERT_TRUE(writeWorkingFile(elsewhere, "keep me"));
    const QString linked = folder.filePath("Mpgcfg.ini");
    // On Unix, QFile::link makes a symbolic link, so the write goes to a name that points at
    // "elsewhere".
    ASSERT_TRUE(QFile::link(elsewhere, linked));
    ASSERT_TRUE(writeWorkingFile(linked, "parameters"));
    // The link itself has been replaced by a regular file.
    EXPECT_FALSE(QFileInfo(linked).isSymLink());
    EXPECT_EQ(contentOf(linked), "parameters");
    EXPECT_EQ(contentOf(elsewhere), "keep me");
#endif
}

TEST(WorkingFile, FailuresAreReportedAndLeaveNoFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The result tests false on failure and carries the failure's kind. A missing folder is
    // reported as CannotWrite.
    const FileResult noFolder = writeWorkingFile(folder.filePath("missing folder/x"), "data");
    EXPECT_FALSE(noFolder);
    EXPECT_EQ(noFolder.failure.kind, FailureKind::CannotWrite);
    EXPECT_FALSE(QFile::exists(folder.filePath("missing folder/x")));

    // A folder in the way cannot be removed as a file: reported, folder kept.
    ASSERT_TRUE(QDir(folder.path()).mkdir("taken"));
    // With a folder at the name, the write fails when it tries to remove what is there. That is
    // reported as CannotRemove, and the folder stays.
    const FileResult taken = writeWorkingFile(folder.filePath("taken"), "data");
    EXPECT_FALSE(taken);
    EXPECT_EQ(taken.failure.kind, FailureKind::CannotRemove);
    EXPECT_TRUE(QFileInfo(folder.filePath("taken")).isDir());
}

}  // namespace
