// lumvo-cli encode as a user runs it: where its stream goes (-o names a
// folder, --output-file a file, and the old -o FILE.mpg still works with a
// warning).
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "clifixture.h"
#include "windowfixture.h"

namespace {

const QByteArray kSequenceHeader("\x00\x00\x01\xB3", 4);

QJsonObject documentOf(const CliRun& run)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    return document.object();
}

QStringList args(std::initializer_list<const char*> list)
{
    QStringList arguments;
    for (const char* argument : list)
        arguments << QString::fromUtf8(argument);
    return arguments;
}

struct OutputForm {
    const char* name;
    QStringList arguments;  // after "encode pics/wide.bmp --json"
    const char* written;    // the file made, relative to the work folder
    bool warns;             // a warning that names --output-file on standard error
};

void PrintTo(const OutputForm& form, std::ostream* out)
{
    *out << form.name;
}

class CliEncodeOutput : public testing::TestWithParam<OutputForm> {
protected:
    void SetUp() override
    {
        fx.write(QStringLiteral("pics/wide.bmp"), pictureFileBytes(160, 112, "BMP"));
        ASSERT_TRUE(QDir().mkpath(fx.path(QStringLiteral("clips.mpg"))));
    }

    CliFixture fx;
};

TEST_P(CliEncodeOutput, GoesWhereTheOptionsSay)
{
    const OutputForm& form = GetParam();
    const CliRun run =
        fx.run(QStringList{QStringLiteral("encode"), QStringLiteral("pics/wide.bmp"), QStringLiteral("--json")} +
               form.arguments);
    SCOPED_TRACE(("stdout: " + run.out + "\nstderr: " + run.err).toStdString());
    ASSERT_EQ(run.exitCode, 0);
    const QString written = QString::fromUtf8(form.written);
    EXPECT_TRUE(fx.read(written).startsWith(kSequenceHeader));
    const QJsonArray outputs =
        documentOf(run)[QStringLiteral("items")].toArray()[0].toObject()[QStringLiteral("outputs")].toArray();
    ASSERT_EQ(outputs.size(), 1);
    EXPECT_EQ(QFileInfo(fx.path(outputs[0].toString())).canonicalFilePath(),
              QFileInfo(fx.path(written)).canonicalFilePath());
    if (form.warns) {
        EXPECT_TRUE(run.err.contains(
            QStringLiteral("lumvo-cli: -o names a folder; \"%1\" is written as a file").arg(form.arguments[1])));
        EXPECT_TRUE(run.err.contains(QStringLiteral("--output-file")));
    } else {
        EXPECT_EQ(run.err, QString());
    }
    EXPECT_EQ(fx.temporaryLeftovers(), QStringList());
}

const OutputForm kOutputForms[] = {
    {"FolderGetsTheFileNamedAfterThePicture", args({"-o", "out"}), "out/wide.mpg", false},
    {"NoFolderIsTheCurrentOne", {}, "wide.mpg", false},
    {"OutputFileIsTakenAsNamed", args({"--output-file", "out/logo.bin"}), "out/logo.bin", false},
    {"OldFileFormStillWritesTheFile", args({"-o", "out/logo.mpg"}), "out/logo.mpg", true},
    {"OldFileFormInCapitals", args({"-o", "LOGO.MPG"}), "LOGO.MPG", true},
    {"AFolderNamedLikeAStreamIsAFolder", args({"-o", "clips.mpg"}), "clips.mpg/wide.mpg", false},
    {"QuietOldFileFormSaysNothing", args({"-o", "out/logo.mpg", "--quiet"}), "out/logo.mpg", false},
};

INSTANTIATE_TEST_SUITE_P(Cli, CliEncodeOutput, testing::ValuesIn(kOutputForms),
                         [](const testing::TestParamInfo<OutputForm>& info) { return std::string(info.param.name); });

}  // namespace
