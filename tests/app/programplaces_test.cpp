// The choice of the program directory and the tools' folder: a portable
// program keeps everything beside itself, an installed one works in a
// per-user folder and starts the tools from the package folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "app/programplaces.h"
#include "engine/tooldirectory.h"
#include "scripteddialogs.h"
#include "ui/editpage.h"
#include "ui/mainwindow.h"

using namespace lumvo::app;
using namespace lumvo::ui;

namespace {

const QStringList kToolNames{QStringLiteral("Lumvo.dll"), QStringLiteral("lib02L.dll"), QStringLiteral("libchs.dll")};
const QStringList kWorkingFolders{QStringLiteral("BIN"), QStringLiteral("MPEG"), QStringLiteral("NEWROM"),
                                  QStringLiteral("TITLE")};

// An installation tree in a temporary folder: prefix/bin for the executable,
// prefix/libexec/lumvo for the package's tools, home/.local/share/Lumvo for
// the user (not created: a first start makes it).
class InstallTree {
public:
    InstallTree()
    {
        QDir().mkpath(executableDirectory());
        QDir().mkpath(packageToolDirectory());
    }

    QString executableDirectory() const { return root_.filePath(QStringLiteral("prefix/bin")); }
    QString packageToolDirectory() const { return root_.filePath(QStringLiteral("prefix/libexec/lumvo")); }
    QString perUserDirectory() const { return root_.filePath(QStringLiteral("home/.local/share/Lumvo")); }
    QString path(const QString& name) const { return root_.filePath(name); }

    // Stand-ins for the three tools: the choice only asks whether they exist.
    void putTools(const QString& folder) const
    {
        for (const QString& name : kToolNames) {
            QFile tool(QDir(folder).filePath(name));
            ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
            tool.write("#!/bin/sh\n");
        }
    }

private:
    QTemporaryDir root_;
};

enum class ToolsAt { Nowhere, BesideExecutable, PackageFolder, Both };
enum class Place { None, ExecutableFolder, PerUserFolder, PackageFolder };

struct ChoiceCase {
    const char* name;
    bool writable;
    ToolsAt tools;
    RunMode mode;
    Place programDirectory;
    Place toolDirectory;
};

void PrintTo(const ChoiceCase& c, std::ostream* out)
{
    *out << c.name;
}

class ProgramPlacesChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ProgramPlacesChoice, ChoosesDirectoryAndTools)
{
    const ChoiceCase& c = GetParam();
    InstallTree tree;
    if (c.tools == ToolsAt::BesideExecutable || c.tools == ToolsAt::Both)
        tree.putTools(tree.executableDirectory());
    if (c.tools == ToolsAt::PackageFolder || c.tools == ToolsAt::Both)
        tree.putTools(tree.packageToolDirectory());
    const auto path = [&](Place place) {
        switch (place) {
        case Place::None:
            return QString();
        case Place::ExecutableFolder:
            return tree.executableDirectory();
        case Place::PerUserFolder:
            return tree.perUserDirectory();
        case Place::PackageFolder:
            return QDir::toNativeSeparators(tree.packageToolDirectory());
        }
        return QString();
    };

    const ProgramPlaces places = chooseProgramPlaces(tree.executableDirectory(), c.writable, tree.perUserDirectory());

    EXPECT_EQ(places.mode, c.mode);
    EXPECT_EQ(places.programDirectory, path(c.programDirectory));
    EXPECT_EQ(places.toolDirectory, path(c.toolDirectory));
    EXPECT_FALSE(QFileInfo::exists(tree.perUserDirectory())) << "choosing creates nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramPlacesChoice,
    ::testing::Values(
        // The build folder and a portable copy: everything beside the program.
        ChoiceCase{"WritableWithOwnTools", true, ToolsAt::BesideExecutable, RunMode::Portable, Place::ExecutableFolder,
                   Place::None},
        // A lone executable still works where it stands (the start-up reports the missing encoder).
        ChoiceCase{"WritableWithoutTools", true, ToolsAt::Nowhere, RunMode::Portable, Place::ExecutableFolder,
                   Place::None},
        ChoiceCase{"WritableOwnToolsComeFirst", true, ToolsAt::Both, RunMode::Portable, Place::ExecutableFolder,
                   Place::None},
        // /usr/bin with the package's tools in /usr/libexec/lumvo.
        ChoiceCase{"ReadOnlyPackage", false, ToolsAt::PackageFolder, RunMode::Installed, Place::PerUserFolder,
                   Place::PackageFolder},
        // Root may write /usr/bin, and a user may install into a prefix of their own:
        // the package layout still means an installed program.
        ChoiceCase{"WritablePackage", true, ToolsAt::PackageFolder, RunMode::Installed, Place::PerUserFolder,
                   Place::PackageFolder},
        // A portable copy on read-only media: its tools stay where they are.
        ChoiceCase{"ReadOnlyWithOwnTools", false, ToolsAt::BesideExecutable, RunMode::Installed, Place::PerUserFolder,
                   Place::ExecutableFolder}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST(ProgramPlacesStartUp, PortableKeepsEverythingBesideTheProgram)
{
    InstallTree tree;
    tree.putTools(tree.executableDirectory());

    const ProgramPlaces places = establishProgramPlaces(tree.executableDirectory(), tree.perUserDirectory());

    EXPECT_EQ(places.mode, RunMode::Portable);
    EXPECT_EQ(places.programDirectory, tree.executableDirectory());
    EXPECT_EQ(places.toolDirectory, QString());
    EXPECT_EQ(places.workspace().toolPath(QStringLiteral("lib02L.dll")),
              QDir::toNativeSeparators(tree.executableDirectory() + QStringLiteral("/lib02L.dll")));
    EXPECT_FALSE(QFileInfo::exists(tree.perUserDirectory()));
}

// The start-up finds out by trying whether the executable's folder takes
// files (permission bits do not tell root or Windows). A folder below a
// regular file takes none, even for root.
TEST(ProgramPlacesStartUp, FolderThatTakesNoFilesGivesThePerUserFolder)
{
    InstallTree tree;
    QFile blocker(tree.path(QStringLiteral("prefix/blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString executableDirectory = tree.path(QStringLiteral("prefix/blocker/bin"));

    const ProgramPlaces places = establishProgramPlaces(executableDirectory, tree.perUserDirectory());

    EXPECT_EQ(places.mode, RunMode::Installed);
    EXPECT_EQ(places.programDirectory, tree.perUserDirectory());
    EXPECT_TRUE(QFileInfo(tree.perUserDirectory()).isDir());
}

// An installed program's first start: the per-user folder appears with the
// specified layout, the encoder is found in the package folder (no message,
// the edit button enabled), and the list files are written there at the end.
TEST(ProgramPlacesStartUp, InstalledFirstStartWorksInThePerUserFolder)
{
    InstallTree tree;
    tree.putTools(tree.packageToolDirectory());

    const ProgramPlaces places = establishProgramPlaces(tree.executableDirectory(), tree.perUserDirectory());
    ASSERT_EQ(places.mode, RunMode::Installed);
    ASSERT_EQ(places.programDirectory, tree.perUserDirectory());
    ASSERT_TRUE(QFileInfo(tree.perUserDirectory()).isDir());
    EXPECT_EQ(places.workspace().toolPath(QStringLiteral("Lumvo.dll")),
              QDir::toNativeSeparators(tree.packageToolDirectory() + QStringLiteral("/Lumvo.dll")));

    auto dialogs = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs& recorded = *dialogs;
    {
        MainWindow window(places.workspace(), std::move(dialogs));
        EXPECT_EQ(QDir(tree.perUserDirectory()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
                  kWorkingFolders);
        EXPECT_TRUE(recorded.messages.isEmpty()) << recorded.messages.constFirst().text.toStdString();
        EXPECT_TRUE(window.editPage().controls().editButton->isEnabled());
        window.close();
    }
    EXPECT_TRUE(QFileInfo::exists(QDir(tree.perUserDirectory()).filePath(QStringLiteral("Lumvo_list.ini"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(tree.perUserDirectory()).filePath(QStringLiteral("H_list.ini"))));
    EXPECT_EQ(QDir(tree.executableDirectory()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList())
        << "nothing is written beside an installed executable";
}

TEST(ProgramPlacesStartUp, LaterStartKeepsTheUsersFiles)
{
    InstallTree tree;
    tree.putTools(tree.packageToolDirectory());
    ASSERT_TRUE(QDir().mkpath(tree.perUserDirectory()));
    const QString settings = QDir(tree.perUserDirectory()).filePath(QStringLiteral("Lumvo.ini"));
    {
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[保存文件]\n保存文件目录=/home/c/\n").toUtf8());
    }

    const ProgramPlaces places = establishProgramPlaces(tree.executableDirectory(), tree.perUserDirectory());
    MainWindow window(places.workspace(), std::make_unique<ScriptedDialogs>());

    EXPECT_EQ(window.editPage().state().saveDirectory, QStringLiteral("/home/c/"));
}

#ifndef Q_OS_WIN
TEST(ProgramPlacesPerUser, FollowsTheUsersDataFolder)
{
    QTemporaryDir dataHome;
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    const QString directory = perUserProgramDirectory();
    if (previous.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", previous);
    EXPECT_EQ(directory, dataHome.path() + QStringLiteral("/Lumvo"));
}
#endif

}  // namespace
