// Inputs that are no files: /dev/zero and a FIFO given as pictures end each
// command at once with the reason, instead of reading forever (the device)
// or waiting in open() for a writer (the pipe).
#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include "clifixture.h"

namespace {

struct InputCase {
    const char* name;
    QStringList arguments;  // PICTURE stands for the picture under test
};

void PrintTo(const InputCase& input, std::ostream* out)
{
    *out << input.name;
}

class CliInputs : public testing::TestWithParam<InputCase> {};

TEST_P(CliInputs, DeviceAndPipeAsPicturesEndAtOnceWithTheReason)
{
    CliFixture fx;
    ASSERT_FALSE(fx.makeFirmware(QStringLiteral("DVD1.bin"), false).isEmpty());
    const QString fifo = fx.path(QStringLiteral("pipe.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& picture : {QStringLiteral("/dev/zero"), QStringLiteral("pipe.jpg")}) {
        SCOPED_TRACE(picture.toStdString());
        QStringList arguments = GetParam().arguments;
        arguments.replaceInStrings(QStringLiteral("PICTURE"), picture);
        const std::unique_ptr<QProcess> run = fx.start(arguments);
        const bool ended = run->waitForFinished(60000);
        if (!ended) {
            run->kill();
            run->waitForFinished();
        }
        ASSERT_TRUE(ended) << "the command still ran after a minute";
        EXPECT_EQ(run->exitCode(), 1);
        const QString said = QString::fromLocal8Bit(run->readAllStandardError());
        EXPECT_TRUE(said.contains(QStringLiteral("not a regular file"))) << said.toStdString();
        EXPECT_TRUE(said.contains(picture)) << said.toStdString();
    }
    // What the runs of this test took at most, for the record of a failure.
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    RecordProperty("largestChildKilobytes", std::to_string(usage.ru_maxrss));
}

INSTANTIATE_TEST_SUITE_P(Commands, CliInputs,
                         testing::Values(InputCase{"Carray", {QStringLiteral("carray"), QStringLiteral("PICTURE")}},
                                         InputCase{"Encode",
                                                   {QStringLiteral("encode"), QStringLiteral("PICTURE"),
                                                    QStringLiteral("--output-file"), QStringLiteral("out.mpg")}},
                                         InputCase{"Replace",
                                                   {QStringLiteral("replace"), QStringLiteral("DVD1.bin"),
                                                    QStringLiteral("PICTURE")}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
