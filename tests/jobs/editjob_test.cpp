// The edit job without a window: the parameter file written once before any
// test, the refusal, C array files from our real encoder into the save
// folder (D/TITLE/ by default), each failure with its reason, and a cancel.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "jobfixture.h"
#include "jobs/editjob.h"

using namespace lumvo::engine;
using namespace lumvo::jobs;

namespace {

// Each test gets a job folder holding Lumvo.dll. The request is set up with scale 7 and the array
// name "my_logo []", which later checks look for in the parameter file and in the generated text.
class EditJobTest : public testing::Test {
public:
    EditJobTest()
        : folder({QStringLiteral("Lumvo.dll")})
    {
        // Writing TITLE/.keep creates the TITLE folder, which is the default save folder the job
        // uses when the request leaves saveDirectory empty.
        folder.write(QStringLiteral("TITLE/.keep"), {});
        request.workspace = Workspace(folder.path());
        request.scale = 7;
        request.arrayName = "my_logo []";
    }

    // Writes a 48x32 BMP under pics/ and returns its path. Tests that need a different size, such
    // as 64x16, write the file themselves.
    QString picture(const QString& name) { return folder.write(QStringLiteral("pics/") + name, bmpPicture(48, 32)); }
    QByteArray parameterFile() const { return folder.read(QStringLiteral("Mpgcfg.ini")); }

    JobFolder folder;
    EditRequest request;
};

TEST_F(EditJobTest, CheckedPicturesBecomeCArrayFilesInTheDefaultFolder)
{
    const QString first = picture(QStringLiteral("one.bmp"));
    const QString skipped = picture(QStringLiteral("two.bmp"));
    const QString second = picture(QStringLiteral("three.bmp"));
    // The middle entry is unchecked, so only two outcomes are expected.
    request.pictures = entries({{first, true}, {skipped, false}, {second, true}});
    // The parameter picture is the third entry, three.bmp.
    request.parameterPicture = request.pictures.entries[2].path;
    RecordingObserver<EditItemOutcome> observer;

    const EditResult result = runEditJob(request, observer);

    // The save directory was left empty in the request, so the result reports TITLE/ inside the
    // job folder.
    EXPECT_EQ(result.saveDirectory, folder.file(QStringLiteral("TITLE/")));
    ASSERT_EQ(result.items.size(), 2u);
    for (const EditItemOutcome& outcome : result.items) {
        EXPECT_EQ(outcome.status, EditStatus::Written);
        EXPECT_TRUE(outcome.arrayText.contains("const unsigned char my_logo [] = {"));
    }
    // Each output file is named "Lumvo_" followed by the picture's base name and ".c", and it
    // holds exactly the outcome's arrayText.
    EXPECT_EQ(folder.read(QStringLiteral("TITLE/Lumvo_one.c")), result.items[0].arrayText);
    EXPECT_EQ(folder.read(QStringLiteral("TITLE/Lumvo_three.c")), result.items[1].arrayText);
    EXPECT_FALSE(folder.exists(QStringLiteral("TITLE/Lumvo_two.c")));
    // The scale of 7 appears as a padded IQSCALE line that ends in CRLF.
    EXPECT_TRUE(parameterFile().contains("IQSCALE            7\r\n"));
    const QString encoded = QString::number(int(JobStep::Encoded));
    // Events are keyed by each entry's position in the whole list, so the unchecked entry at index
    // 1 produces no events and the indices jump from 0 to 2.
    EXPECT_EQ(observer.events,
              QStringList({"start 0", "step 0 " + encoded, "finish 0", "start 2", "step 2 " + encoded, "finish 2"}));
    EXPECT_GT(observer.lastTotal, 0);
    // Progress ends with done equal to total, and the total is greater than zero.
    EXPECT_EQ(observer.lastDone, observer.lastTotal);
}

// The window refuses a batch whose current picture is unchecked only after
// the parameter file was written for that picture; nothing is encoded.
TEST_F(EditJobTest, TheParameterFileIsWrittenForTheParameterPictureAlone)
{
    // This picture is 64x16, unlike the 48x32 helper pictures, so the YUV_SIZE line shows which
    // picture the parameters were taken from.
    const QString unchecked = folder.write(QStringLiteral("pics/b.bmp"), bmpPicture(64, 16));
    request.pictures = entries({{picture(QStringLiteral("a.bmp")), true}, {unchecked, false}});
    request.parameterPicture = unchecked;

    // Only the parameter step is run here, and no batch.
    writeEditParameters(request);

    // The size is that of the unchecked parameter picture, not of the checked a.bmp.
    EXPECT_TRUE(parameterFile().contains("YUV_SIZE           64x16\r\n")) << parameterFile().data();
    // No stream file and no C file exist, which shows that nothing was encoded.
    EXPECT_FALSE(folder.exists(QStringLiteral("Lumvo.mpg")));
    EXPECT_FALSE(folder.exists(QStringLiteral("TITLE/Lumvo_a.c")));
}

struct FailureCase {
    const char* name;
    // The arrange step may change the fixture or the request, for example by replacing the tool or
    // setting the save folder.
    std::function<QString(EditJobTest&)> arrange;  // returns the failing picture's path
    EditStatus status;
    FailureKind failure;
    const char* detailHas;  // a piece of text the failure's subject or detail must hold
};

class EditFailures
    : public EditJobTest
    , public testing::WithParamInterface<FailureCase> {};

TEST_P(EditFailures, AreToldWithTheirReasonAndTheBatchGoesOn)
{
    const FailureCase& c = GetParam();
    const QString failing = c.arrange(*this);
    // The failing picture comes first and a good one second, so the test can show that the batch
    // continues after a failure.
    request.pictures = entries({{failing, true}, {picture(QStringLiteral("next.bmp")), true}});
    request.parameterPicture = request.pictures.entries[0].path;
    // Cases that set a save folder in arrange keep it; the others get TITLE/ explicitly.
    if (request.saveDirectory.isEmpty())
        request.saveDirectory = folder.file(QStringLiteral("TITLE/"));
    RecordingObserver<EditItemOutcome> observer;

    const EditResult result = runEditJob(request, observer);

    ASSERT_EQ(result.items.size(), 2u);
    EXPECT_EQ(result.items[0].status, c.status);
    const Failure& failure = result.items[0].failure;
    EXPECT_EQ(failure.kind, c.failure);
    EXPECT_TRUE((failure.subject + failure.detail).contains(QString::fromUtf8(c.detailHas)))
        << failure.subject.toStdString() << " / " << failure.detail.toStdString();
    // A single failed item does not end the batch early; it still ends as Completed.
    EXPECT_EQ(result.end, BatchEnd::Completed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditFailures,
    testing::Values(
        FailureCase{"PictureMissing", [](EditJobTest& t) { return t.folder.file(QStringLiteral("pics/gone.bmp")); },
                    EditStatus::PictureMissing, FailureKind::FileMissing, "gone.bmp"},
        FailureCase{"NotAPicture",
                    [](EditJobTest& t) { return t.folder.write(QStringLiteral("pics/text.jpg"), "no picture"); },
                    EditStatus::ConversionFailed, FailureKind::NotAPicture, "text.jpg"},
        FailureCase{"EncoderFails",
                    [](EditJobTest& t) {
                        // Lumvo.dll is replaced with a script that writes a line to stderr and
                        // exits with 1; the failure must carry that stderr text as its reason.
                        t.folder.writeTool(QStringLiteral("Lumvo.dll"), "echo 'Lumvo.dll: out of luck' >&2\nexit 1\n");
                        return t.picture(QStringLiteral("e.bmp"));
                    },
                    EditStatus::EncodingFailed, FailureKind::ToolFailed, "out of luck"},
        FailureCase{"SaveFolderMissing",
                    [](EditJobTest& t) {
                        // The nowhere/ folder is never created, so writing the C file fails.
                        t.request.saveDirectory = t.folder.file(QStringLiteral("nowhere/"));
                        return t.picture(QStringLiteral("w.bmp"));
                    },
                    EditStatus::WriteFailed, FailureKind::CannotWrite, "nowhere"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditJobTest, AFailedWriteKeepsTheTextForSaveAs)
{
    request.saveDirectory = folder.file(QStringLiteral("nowhere/"));
    request.pictures = entries({{picture(QStringLiteral("w.bmp")), true}});
    request.parameterPicture = request.pictures.entries[0].path;
    RecordingObserver<EditItemOutcome> observer;

    const EditResult result = runEditJob(request, observer);

    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_EQ(result.items[0].status, EditStatus::WriteFailed);
    // Even after a failed write, the outcome keeps the intended path and the full array text.
    EXPECT_EQ(result.items[0].arrayFilePath, folder.file(QStringLiteral("nowhere/Lumvo_w.c")));
    EXPECT_TRUE(result.items[0].arrayText.contains("const unsigned char my_logo [] = {"));
}

TEST_F(EditJobTest, ACancelEndsTheBatchBeforeTheNextPicture)
{
    request.pictures = entries({{picture(QStringLiteral("a.bmp")), true}, {picture(QStringLiteral("b.bmp")), true}});
    request.parameterPicture = request.pictures.entries[0].path;
    // An observer constructed with 1; with it, the batch stops after the first item and reports
    // Cancelled.
    RecordingObserver<EditItemOutcome> observer(1);

    const EditResult result = runEditJob(request, observer);

    EXPECT_EQ(result.end, BatchEnd::Cancelled);
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_TRUE(folder.exists(QStringLiteral("TITLE/Lumvo_a.c")));
    EXPECT_FALSE(folder.exists(QStringLiteral("TITLE/Lumvo_b.c")));
}

}  // namespace
