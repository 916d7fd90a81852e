// The folder walk: which files a scan finds and in which order, on trees
// built in a temporary folder (nested and dot-folders, upper-case names,
// links to files and folders, a folder that cannot be listed).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/folderscan.h"

using namespace lumvo::engine;

namespace {

// Creates the parent folders and an empty file at the path. A failed open ends only this helper,
// through ASSERT_TRUE.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Scans and returns every path found, as text, in order.
QStringList scan(QString& folder, const QString& patterns = QString::fromLatin1(kPicturePatterns),
                 const std::function<bool()>& stopRequested = {})
{
    // filesFound may be called several times with batches of paths. The paths arrive as bytes and
    // are decoded with the local 8-bit encoding, in the order they were delivered.
    QStringList found;
    FolderScanCallbacks callbacks;
    callbacks.stopRequested = stopRequested;
    callbacks.filesFound = [&found](const QList<QByteArray>& paths) {
        for (const QByteArray& path : paths)
            found << QString::fromLocal8Bit(path);
    };
    // The folder is passed by reference because scanFolderTree may append a separator to the
    // caller's text.
    scanFolderTree(folder, patterns, callbacks);
    return found;
}

// Joins each relative path to the root with '/', matching how the scan reports what it finds.
QStringList under(const QString& root, const QStringList& relativePaths)
{
    QStringList paths;
    for (const QString& relative : relativePaths)
        paths << root + QLatin1Char('/') + relative;
    return paths;
}

struct PatternCase {
    const char* name;
    const char* pattern;
    bool matches;
};

// Prints the case as "name" ~ "pattern", so a failing case reads as the comparison it tests.
void PrintTo(const PatternCase& c, std::ostream* out)
{
    *out << '"' << c.name << "\" ~ \"" << c.pattern << '"';
}

class PatternMatching : public ::testing::TestWithParam<PatternCase> {};

// The whole name must match, ignoring case. '*' matches any run of characters, including none, and
// '?' matches exactly one character.
TEST_P(PatternMatching, MatchesTheWholeNameIgnoringCase)
{
    EXPECT_EQ(matchesPattern(QString::fromUtf8(GetParam().name), QString::fromUtf8(GetParam().pattern)),
              GetParam().matches);
}

// ".bmp" matches "*.bmp" because '*' may be empty. "a.bmp.txt" fails because the match must reach
// the end of the name. "abcbc" against "*bc" must look past the first "bc". "x.jpeg" does not
// match "*.jpg", so the two extensions need two patterns.
INSTANTIATE_TEST_SUITE_P(Cases, PatternMatching,
                         ::testing::Values(PatternCase{"a.bmp", "*.bmp", true}, PatternCase{"A.BMP", "*.bmp", true},
                                           PatternCase{"x.Jpeg", "*.jpeg", true}, PatternCase{".bmp", "*.bmp", true},
                                           PatternCase{"a.b.bmp", "*.bmp", true},
                                           PatternCase{"图片.BMP", "*.bmp", true},
                                           PatternCase{"a.bmpx", "*.bmp", false},
                                           PatternCase{"a.bmp.txt", "*.bmp", false}, PatternCase{"bmp", "*.bmp", false},
                                           PatternCase{"x.jpeg", "*.jpg", false}, PatternCase{"x.jpg", "*.jpeg", false},
                                           PatternCase{"ab", "a?", true}, PatternCase{"a", "a?", false},
                                           PatternCase{"abc", "a?", false}, PatternCase{"", "*", true},
                                           PatternCase{"aXbXc", "a*b*c", true}, PatternCase{"aXbXcX", "a*b*c", false},
                                           PatternCase{"abcbc", "*bc", true}));

// The picture list splits into bmp, jpeg and jpg, in that order. Empty pieces between or around
// semicolons are dropped, and an empty string gives an empty list.
TEST(PatternList, SplitsAtEverySemicolonAndDropsEmptyPieces)
{
    EXPECT_EQ(splitPatternList(QString::fromLatin1(kPicturePatterns)),
              (QStringList{QStringLiteral("*.bmp"), QStringLiteral("*.jpeg"), QStringLiteral("*.jpg")}));
    EXPECT_EQ(splitPatternList(QString::fromLatin1(kFirmwarePatterns)), QStringList{QStringLiteral("*.bin")});
    EXPECT_EQ(splitPatternList(QStringLiteral(";;*.a;;*.b;")),
              (QStringList{QStringLiteral("*.a"), QStringLiteral("*.b")}));
    EXPECT_TRUE(splitPatternList(QString()).isEmpty());
}

class FolderScan : public ::testing::Test {
protected:
    QString path(const QString& relative) const { return root.filePath(relative); }
    // Each test gets a fresh temporary folder, removed when the fixture is destroyed.
    QTemporaryDir root;
};

TEST_F(FolderScan, AppliesThePatternsInOrderAndAddsTheSeparator)
{
    for (const char* name : {"a.bmp", "b.jpg", "c.jpeg", "d.png"})
        touch(path(QString::fromLatin1(name)));
    QString folder = root.path();
    EXPECT_EQ(scan(folder), under(root.path(), {"a.bmp", "c.jpeg", "b.jpg"}));
    EXPECT_EQ(folder, root.path() + QLatin1Char('/')) << "the caller's text gets the separator";

    // Text that already ends in '/' is left as it is.
    QString withSeparator = root.path() + QLatin1Char('/');
    scan(withSeparator);
    EXPECT_EQ(withSeparator, root.path() + QLatin1Char('/')) << "a separator is not doubled";
}

// A folder's own files come before those of its subfolders. Names are sorted ignoring case, so
// "a.bmp" precedes "D.BMP". Subfolders run empty.bmp, sub0, Sub1, although byte order would put
// Sub1 first. A file link and a dot-file are listed. The .git folder, the broken link, the pipe
// and links to folders are not listed.
TEST_F(FolderScan, ListsATreeOnceInCaseInsensitiveOrderWithoutFollowingLinksToFolders)
{
    for (const char* name :
         {"a.bmp", "b.jpg", "c.jpeg", "D.BMP", "e.JPG", "notes.txt", ".hidden.bmp", "Sub1/x.jpg", "Sub1/y.bmp",
          "Sub1/deeper/z.jpeg", "Sub1/deeper/deepest/v.BMP", "sub0/w.bmp", ".git/inside.bmp", "empty.bmp/inside.jpg"})
        touch(path(QString::fromLatin1(name)));
    namespace fs = std::filesystem;
    const fs::path rootPath = root.path().toStdString();
    // This link points back at the root. Following it would walk the tree again and again.
    fs::create_directory_symlink(rootPath, rootPath / "loop");  // a link loop
    fs::create_directory_symlink(rootPath / "Sub1", rootPath / "Sub1" / "deeper" / "up");
    fs::create_symlink(rootPath / "a.bmp", rootPath / "link.bmp");  // a link to a file is listed
    fs::create_symlink(rootPath / "nowhere.bmp", rootPath / "broken.bmp");
    // The pipe matches "*.bmp" but must not appear in the result.
    ASSERT_EQ(mkfifo((rootPath / "pipe.bmp").c_str(), 0600), 0);  // reading it would block

    QString folder = root.path();
    EXPECT_EQ(scan(folder), under(root.path(), {".hidden.bmp", "a.bmp", "D.BMP", "link.bmp", "c.jpeg", "b.jpg", "e.JPG",
                                                "empty.bmp/inside.jpg", "sub0/w.bmp", "Sub1/y.bmp", "Sub1/x.jpg",
                                                "Sub1/deeper/z.jpeg", "Sub1/deeper/deepest/v.BMP"}));
}

// The stop callback is asked once per folder, in the order root, a, b, c. Removing "a" on the
// second question makes its listing fail, and b and c are still scanned.
TEST_F(FolderScan, AFolderThatCannotBeListedAddsNothingAndTheScanGoesOn)
{
    for (const char* name : {"a/1.bmp", "b/2.bmp", "c/3.bmp"})
        touch(path(QString::fromLatin1(name)));
    // The stop question comes before each folder is listed: the second
    // folder taken ("a") is removed just before it is listed.
    int questions = 0;
    QString folder = root.path();
    const QStringList found = scan(folder, QString::fromLatin1(kPicturePatterns), [&] {
        if (++questions == 2)
            QDir(path(QStringLiteral("a"))).removeRecursively();
        return false;
    });
    // The root holds no files of its own, so only the files of b and c remain.
    EXPECT_EQ(found, under(root.path(), {"b/2.bmp", "c/3.bmp"}));
    EXPECT_EQ(questions, 4) << "one question per folder: the root and its three subfolders";
}

TEST_F(FolderScan, AStopEndsTheScanBeforeTheNextFolder)
{
    for (const char* name : {"0.bmp", "a/1.bmp", "b/2.bmp", "c/3.bmp"})
        touch(path(QString::fromLatin1(name)));
    // Stopped when the third folder ("b") is about to be listed: the root's
    // and the first subfolder's files are found, nothing after them.
    int questions = 0;
    QString folder = root.path();
    const QStringList found = scan(folder, QString::fromLatin1(kPicturePatterns), [&] { return ++questions == 3; });
    EXPECT_EQ(found, under(root.path(), {"0.bmp", "a/1.bmp"}));
    // No question follows the one that returned true, so folder c is never asked about.
    EXPECT_EQ(questions, 3);
}

// Scans as an unprivileged user: in a child process that gives up root
// (permissions do not stop root from reading a folder). The found paths come
// back one per line through a pipe.
QStringList scanAsUnprivilegedUser(const QString& root)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {QStringLiteral("pipe failed")};
    // The child ends with _exit, so the parent's atexit handlers and static destructors do not run
    // a second time in the child.
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // The group is changed before the user, because once the user id is dropped the process
        // may no longer change its group. Exit code 3 marks failure here, 4 a short write, and the
        // parent treats any nonzero code as a failure.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        QString folder = root;
        QByteArray lines;
        FolderScanCallbacks callbacks;
        callbacks.filesFound = [&lines](const QList<QByteArray>& paths) {
            for (const QByteArray& path : paths)
                lines += path + '\n';
        };
        scanFolderTree(folder, QString::fromLatin1(kPicturePatterns), callbacks);
        // The whole result goes out in one write. The parent compares only what arrives before
        // end-of-file.
        const bool written = write(channel[1], lines.constData(), size_t(lines.size())) == lines.size();
        _exit(written ? 0 : 4);
    }
    // The parent closes its write end so that read sees end-of-file once the child has exited.
    close(channel[1]);
    QByteArray output;
    char buffer[4096];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, got);
    close(channel[0]);
    int status = 0;
    // Reaps the child and collects its exit status, which decides whether the output is trusted.
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {QStringLiteral("child failed")};
    QStringList found;
    // The final newline leaves an empty piece, and it is skipped.
    for (const QByteArray& line : output.split('\n'))
        if (!line.isEmpty())
            found << QString::fromLocal8Bit(line);
    return found;
}

TEST_F(FolderScan, AFolderWithoutReadPermissionAddsNothing)
{
    touch(path(QStringLiteral("locked/1.bmp")));
    touch(path(QStringLiteral("open/2.bmp")));
    touch(path(QStringLiteral("open/inner/3.jpg")));
    // Owner gets read, write and enter; group and others get read and enter. This lets the
    // unprivileged child list every open folder.
    const auto everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup |
                          QFileDevice::ExeGroup;
    for (const char* folder : {"", "open", "open/inner"})
        ASSERT_TRUE(QFile::setPermissions(path(QString::fromLatin1(folder)), everyone));
    // No one but root may list or enter it, and the scan runs as another user.
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("locked")), QFileDevice::WriteOwner));
    const QStringList found = scanAsUnprivilegedUser(root.path());
    // Permissions are restored right after the scan, so that cleanup of the temporary folder can
    // list and enter it again.
    QFile::setPermissions(path(QStringLiteral("locked")), everyone);
    EXPECT_EQ(found, under(root.path(), {"open/2.bmp", "open/inner/3.jpg"}));
}

// A start path that does not exist, or that names a file, yields no paths.
TEST_F(FolderScan, AMissingFolderOrAFileGivesNothing)
{
    touch(path(QStringLiteral("file.bmp")));
    for (const QString& start : {path(QStringLiteral("missing")), path(QStringLiteral("file.bmp"))}) {
        QString folder = start;
        EXPECT_TRUE(scan(folder).isEmpty()) << start.toStdString();
    }
}

// An empty folder text asks no stop questions and gains no separator. It is therefore never turned
// into "/".
TEST_F(FolderScan, AnEmptyFolderTextIsNotTakenForTheRoot)
{
    QString folder;
    int questions = 0;
    EXPECT_TRUE(scan(folder, QString::fromLatin1(kPicturePatterns), [&] { return ++questions > 0; }).isEmpty());
    EXPECT_TRUE(folder.isEmpty());
    EXPECT_EQ(questions, 0);
}

// Each pattern is applied on its own: "*.bin" gives a.bin, then "*" gives a.bin again and b.bmp.
TEST_F(FolderScan, AFileMatchingTwoPatternsIsListedOncePerPattern)
{
    touch(path(QStringLiteral("a.bin")));
    touch(path(QStringLiteral("b.bmp")));
    QString folder = root.path();
    EXPECT_EQ(scan(folder, QStringLiteral("*.bin;*")), under(root.path(), {"a.bin", "a.bin", "b.bmp"}));
}

// Byte 0xE9 is not valid UTF-8. The file is created through std::ofstream from the raw bytes, and
// the reported path must equal the encoded root, '/' and those same bytes.
TEST_F(FolderScan, NamesThatAreNotValidTextKeepTheirBytes)
{
    const QByteArray name("caf\xe9.bmp");  // Latin-1 byte, not valid UTF-8
    const QByteArray full = QFile::encodeName(root.path()) + '/' + name;
    std::ofstream(std::string(full.constData(), size_t(full.size()))).put('x');
    QList<QByteArray> found;
    FolderScanCallbacks callbacks;
    callbacks.filesFound = [&found](const QList<QByteArray>& paths) { found += paths; };
    QString folder = root.path();
    scanFolderTree(folder, QString::fromLatin1(kPicturePatterns), callbacks);
    EXPECT_EQ(found, QList<QByteArray>{full});
}

}  // namespace
