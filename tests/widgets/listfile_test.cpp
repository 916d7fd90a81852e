// The list-file core: line endings that the format leaves open, reading a
// file that cannot be opened, and atomic writes that keep the old file whole.
// The format's main cases run through the main window in tests/ui/window.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "filesizelimit.h"
#include "widgets/listfile.h"

using namespace lumvo::widgets;

namespace {

// Gives an empty array when the file cannot be opened, so a missing file and an empty one compare
// alike.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct LineCase {
    const char* what;
    QByteArray bytes;
    QList<QByteArray> entries;
};

TEST(ListFileParse, LineEndingsAndUntouchedBytes)
{
    // Only LF ends a line, and a CR just before it is dropped, while a lone CR stays in the entry.
    // The list stops at the first empty line, so "\r\nA" gives nothing and "A\n\nB" loses B.
    const LineCase cases[] = {
        {"lone LF ends a line", "A\nB\n", {"A", "B"}},
        {"CR LF and LF mixed", "A\r\nB\nC", {"A", "B", "C"}},
        {"lone CR stays in the entry", "A\rB\r\n", {"A\rB"}},
        {"empty first line: empty list", "\r\nA\r\n", {}},
        {"empty line after LF only", "A\n\nB\n", {"A"}},
        {"spaces are not trimmed", " A \r\n\tB\r\n", {" A ", "\tB"}},
        {"NUL bytes kept", QByteArray("A\0B\r\n", 5), {QByteArray("A\0B", 3)}},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(parseListFile(c.bytes), c.entries) << c.what;
}

TEST(ListFileWrite, RoundTripsEveryByte)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("list.pvl"));
    QList<QByteArray> entries;
    // Every byte value except LF and CR, which would end a line, each as the first byte of an
    // entry followed by /x.
    for (int byte = 1; byte < 256; ++byte)
        if (byte != '\n' && byte != '\r')
            entries.append(QByteArray(1, char(byte)) + "/x");
    ASSERT_TRUE(writeListFile(path, entries));
    QList<QByteArray> read;
    ASSERT_TRUE(readListFile(path, read));
    EXPECT_EQ(read, entries);
}

TEST(ListFileRead, FileThatCannotBeOpenedGivesFalseAndNoEntries)
{
    QTemporaryDir folder;
    // Prefilled with a stale entry to show that a failed read empties the output.
    QList<QByteArray> entries{"stale"};
    EXPECT_FALSE(readListFile(folder.filePath(QStringLiteral("missing.pvl")), entries));
    EXPECT_TRUE(entries.isEmpty());
    entries = {"stale"};
    EXPECT_FALSE(readListFile(folder.path(), entries)) << "a folder is no list file";
    EXPECT_TRUE(entries.isEmpty());
}

TEST(ListFileWrite, FailedWriteKeepsTheOldFileWhole)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Lumvo_list.ini"));
    ASSERT_TRUE(writeListFile(path, {"/old/a.bmp", "/old/b.bmp"}));
    const QByteArray before = fileBytes(path);
    {
        // A 16-byte limit makes the longer new content fail to write. The limit is scoped to this
        // block, so the checks below read without it.
        FileSizeLimit limit(16);
        if (!limit.active())
            GTEST_SKIP() << "no file size limit on this platform";
        EXPECT_FALSE(writeListFile(path, {"/new/a-much-longer-path.bmp", "/new/another-long-path.bmp"}));
    }
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Lumvo_list.ini")})
        << "no temporary file left";
}

}  // namespace
