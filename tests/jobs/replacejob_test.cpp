// The replacement job without a window: its refusals in their order, one output
// per checked picture built from the extracted image, the fitting seam (an
// in-memory trial encoder and another policy), every failure outcome with
// its reason, and a cancel between pictures.
#include <gtest/gtest.h>

#include <QFileInfo>

#include <map>

#include "decodablestream.h"
#include "engine/fittingpolicy.h"
#include "engine/logopatching.h"
#include "jobfixture.h"
#include "jobs/replacejob.h"

using namespace lumvo::engine;
using namespace lumvo::jobs;

namespace {

// These are copied into each fixture's folder; the PackerFails and ChecksumToolFailsAfterPacking
// cases overwrite one of them with a failing script.
const QStringList kFirmwareTools = {QStringLiteral("lib02L.dll"), QStringLiteral("libchs.dll")};
// The old logo is 300 bytes long, so every new stream must fit in 300 bytes.
const QByteArray kOldLogo = logoStream(300);

// Decodable streams of (8 + 400 - 10 * scale) bytes whose filler tells the
// picture apart; records every scale asked for. A failing scale gives an error.
class SizedTrialEncoder : public TrialEncoder {
public:
    SizedTrialEncoder(char filler, std::vector<int>& scales, int failingScale)
        : filler_(filler)
        , scales_(scales)
        , failingScale_(failingScale)
    {}
    // The length is 8 + 400 − 10 × scale: scale 5 gives 358, 10 gives 308, 11 gives 298 and 30
    // gives 108. The scale is recorded before the failure check, so a failing trial still shows in
    // scales.
    TrialStream encode(int scale) override
    {
        scales_.push_back(scale);
        if (scale == failingScale_)
            return {{}, {FailureKind::ToolFailed, QStringLiteral("Lumvo.dll"), QStringLiteral("encoder says no")}};
        return {decodableStream(8 + 400 - 10 * scale, filler_), {}};
    }

private:
    char filler_;
    // A reference to the fixture's vector, which must outlive the encoder.
    std::vector<int>& scales_;
    int failingScale_;
};

class ReplaceJobTest : public testing::Test {
public:
    ReplaceJobTest()
        : folder(kFirmwareTools)
    {
        // The empty NEWROM/.keep creates the NEWROM folder that outputs are written into.
        folder.write(QStringLiteral("NEWROM/.keep"), {});
        // 200 + 300 + 50 + 300 + 20 = 870 bytes that hold the old logo twice, so a correct patch
        // replaces both copies.
        image = fillerBytes(200) + kOldLogo + fillerBytes(50, 'B') + kOldLogo + fillerBytes(20, 'C');
        request.workspace = Workspace(folder.path());
        request.encoding = {FittingChoices::risingScalesOnly()};
        request.firmwareSelected = true;
        request.extracted = ExtractedFirmware{QStringLiteral("/somewhere/DVD1.bin"), image, kOldLogo};
        // Each picture gets its own encoder whose filler is the first letter of the picture's base
        // name, e.g. 'p' for p1.bmp, so outputs can be told apart; all of them share scales and
        // failingScale through this.
        request.encoding.makeTrialEncoder = [this](const Workspace&, const QString& picturePath) {
            const char filler = QFileInfo(picturePath).baseName().at(0).toLatin1();
            return std::make_unique<SizedTrialEncoder>(filler, scales, failingScale);
        };
    }

    // Every picture is the same 32 x 16 BMP under pics/; only the name differs.
    QString picture(const QString& name) { return folder.write(QStringLiteral("pics/") + name, bmpPicture(32, 16)); }
    QString output(const QString& pictureBase) const
    {
        // e.g. p1 maps to NEWROM/8202L_DVD1_p1.bin.
        return folder.file(QStringLiteral("NEWROM/8202L_DVD1_") + pictureBase + QStringLiteral(".bin"));
    }

    JobFolder folder;
    QByteArray image;
    ReplaceRequest request;
    std::vector<int> scales;
    int failingScale = -1;
};

TEST_F(ReplaceJobTest, EveryCheckedPictureGivesOneImageBuiltFromTheExtractedOne)
{
    const QString first = picture(QStringLiteral("p1.bmp"));
    const QString skipped = picture(QStringLiteral("s2.bmp"));
    const QString second = picture(QStringLiteral("q3.bmp"));
    // The unchecked middle entry must be skipped.
    request.pictures = entries({{first, true}, {skipped, false}, {second, true}});
    RecordingObserver<ReplaceItemOutcome> observer;

    const ReplaceResult result = runReplaceJob(request, observer);

    ASSERT_EQ(result.refusal, ReplaceRefusal::None);
    EXPECT_EQ(result.end, BatchEnd::Completed);
    ASSERT_EQ(result.items.size(), 2u);
    // 300 bytes of room: scale 11 gives 298 bytes, the first that fits (trials from 5).
    EXPECT_EQ(scales, std::vector<int>({5, 6, 7, 8, 9, 10, 11, 5, 6, 7, 8, 9, 10, 11}));
    // Each written item is checked against the filler and base name that its picture gives.
    for (const auto& [outcome, filler, base] : {std::tuple{result.items[0], 'p', QStringLiteral("p1")},
                                                std::tuple{result.items[1], 'q', QStringLiteral("q3")}}) {
        EXPECT_EQ(outcome.status, ReplaceStatus::Written);
        EXPECT_EQ(outcome.outputPath, output(base));
        EXPECT_EQ(outcome.fit.lastScale, 11);
        // Raw images pass the tools unchanged, so the output is the patched image itself.
        const QByteArray newLogo = paddedStream(decodableStream(298, filler), kOldLogo.size());
        EXPECT_EQ(folder.read(QStringLiteral("NEWROM/8202L_DVD1_") + base + QStringLiteral(".bin")),
                  replaceEveryOccurrence(image, kOldLogo, newLogo));
    }
    EXPECT_FALSE(QFileInfo::exists(output(QStringLiteral("s2"))));
    // Indices are list positions, so the skipped entry leaves a gap at 1.
    EXPECT_EQ(observer.events, QStringList({"start 0", "finish 0", "start 2", "finish 2"}));
    // The job's working files must be gone once the batch ends.
    for (const char* working : {"ROMN", "ROMN1", "ROML.bin"})
        EXPECT_FALSE(folder.exists(QString::fromLatin1(working))) << working;
}

// A stop raised through the workspace during the third trial of the second
// of three pictures: no further trial is made, nothing is written for that
// picture, the third is not begun, and the first picture's output stays.
TEST_F(ReplaceJobTest, AStopDuringAPictureEndsTheBatchWithNothingWrittenForIt)
{
    // Raises the stop after its picture's third trial.
    class StoppingAfterThree : public TrialEncoder {
    public:
        StoppingAfterThree(std::unique_ptr<TrialEncoder> encoder, StopSignal stop)
            : encoder_(std::move(encoder))
            , stop_(std::move(stop))
        {}
        // The stop is raised after the third trial's stream is obtained, and that stream is still
        // returned.
        TrialStream encode(int scale) override
        {
            TrialStream stream = encoder_->encode(scale);
            if (++trials_ == 3)
                stop_.requestStop();
            return stream;
        }

    private:
        std::unique_ptr<TrialEncoder> encoder_;
        StopSignal stop_;
        int trials_ = 0;
    };
    const QString first = picture(QStringLiteral("a1.bmp"));
    const QString second = picture(QStringLiteral("b2.bmp"));
    request.pictures = entries({{first, true}, {second, true}, {picture(QStringLiteral("c3.bmp")), true}});
    // Keeps the fixture's factory so the wrapper can hand each trial to the sized encoder.
    const auto sized = request.encoding.makeTrialEncoder;
    request.encoding.makeTrialEncoder = [sized, second](const Workspace& workspace, const QString& picturePath) {
        std::unique_ptr<TrialEncoder> encoder = sized(workspace, picturePath);
        // Only the second picture's encoder raises the stop.
        if (picturePath == second)
            return std::unique_ptr<TrialEncoder>(new StoppingAfterThree(std::move(encoder), workspace.stop));
        return encoder;
    };
    RecordingObserver<ReplaceItemOutcome> observer;

    const ReplaceResult result = runReplaceJob(request, observer);

    ASSERT_EQ(result.items.size(), 2u);
    EXPECT_EQ(result.items[0].status, ReplaceStatus::Written);
    EXPECT_EQ(result.items[1].status, ReplaceStatus::Stopped);
    EXPECT_EQ(result.items[1].failure.kind, FailureKind::Stopped);
    EXPECT_EQ(result.end, BatchEnd::Stopped);
    // Seven trials for a1, then only 5, 6 and 7 for b2 before the stop.
    EXPECT_EQ(scales, std::vector<int>({5, 6, 7, 8, 9, 10, 11, 5, 6, 7}));
    EXPECT_TRUE(QFileInfo::exists(output(QStringLiteral("a1"))));
    EXPECT_FALSE(QFileInfo::exists(output(QStringLiteral("b2"))));
    EXPECT_FALSE(QFileInfo::exists(output(QStringLiteral("c3"))));
    // b2 still gets a finish event carrying its Stopped outcome; c3 never starts.
    EXPECT_EQ(observer.events, QStringList({"start 0", "finish 0", "start 1", "finish 1"}));
}

TEST_F(ReplaceJobTest, AnotherFittingPolicyTakesThePlaceOfTheRisingScale)
{
    // A policy that asks for one scale only and keeps whatever it gets.
    class OneScale : public FittingPolicy {
    public:
        // Ignores the room and takes scale 30, which SizedTrialEncoder makes 108 bytes, within the
        // 300.
        LogoFitOutcome fit(TrialEncoder& encoder, qsizetype) const override
        {
            LogoFitOutcome outcome;
            outcome.stream = encoder.encode(30).stream;
            outcome.trials = 1;
            outcome.lastScale = 30;
            outcome.status = LogoFitStatus::Fitted;
            return outcome;
        }
    };
    request.encoding.fitting = std::make_shared<OneScale>();
    request.pictures = entries({{picture(QStringLiteral("z.bmp")), true}});
    RecordingObserver<ReplaceItemOutcome> observer;

    const ReplaceResult result = runReplaceJob(request, observer);

    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_EQ(result.items[0].status, ReplaceStatus::Written);
    EXPECT_EQ(scales, std::vector<int>({30}));
    // The 108-byte stream is padded to the old logo's 300 bytes before it replaces both copies.
    EXPECT_EQ(folder.read(QStringLiteral("NEWROM/8202L_DVD1_z.bin")),
              replaceEveryOccurrence(image, kOldLogo, paddedStream(decodableStream(108, 'z'), kOldLogo.size())));
}

// arrange spoils the request, and refusal is what runReplaceJob must answer.
struct RefusalCase {
    const char* name;
    std::function<void(ReplaceRequest&)> arrange;
    ReplaceRefusal refusal;
};

class ReplaceRefusals
    : public ReplaceJobTest
    , public testing::WithParamInterface<RefusalCase> {};

TEST_P(ReplaceRefusals, ComeInOrderAndNothingIsDone)
{
    // A valid request with one checked and one unchecked picture, so each case spoils only what it
    // names.
    request.pictures = entries({{picture(QStringLiteral("a.bmp")), true}, {picture(QStringLiteral("b.bmp")), false}});
    GetParam().arrange(request);
    RecordingObserver<ReplaceItemOutcome> observer;

    const ReplaceResult result = runReplaceJob(request, observer);

    // A refusal comes before any work: no items, no trial and no observer event.
    EXPECT_EQ(result.refusal, GetParam().refusal);
    EXPECT_TRUE(result.items.empty());
    EXPECT_TRUE(scales.empty());
    EXPECT_TRUE(observer.events.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(InOrder, ReplaceRefusals,
                         testing::Values(
                             // Nothing extracted: every later precondition fails too, the first wins.
                             RefusalCase{"NoExtraction",
                                         [](ReplaceRequest& r) {
                                             // Clearing all three shows that NoLogo is checked
                                             // first.
                                             r.extracted.reset();
                                             r.pictures = {};
                                             r.firmwareSelected = false;
                                         },
                                         ReplaceRefusal::NoLogo},
                             RefusalCase{"EmptyLogo", [](ReplaceRequest& r) { r.extracted->logo.clear(); },
                                         ReplaceRefusal::NoLogo},
                             RefusalCase{"NoPictures",
                                         [](ReplaceRequest& r) {
                                             r.pictures = {};
                                             // Clearing firmwareSelected as well shows that
                                             // NoPictures is checked before the firmware
                                             // selection.
                                             r.firmwareSelected = false;
                                         },
                                         ReplaceRefusal::NoPictures},
                             RefusalCase{"NoFirmwareSelected", [](ReplaceRequest& r) { r.firmwareSelected = false; },
                                         ReplaceRefusal::NoFirmwareSelected}),
                         [](const auto& info) { return std::string(info.param.name); });

// endsBatch tells whether the failure stops the batch after the first picture.
struct FailureCase {
    const char* name;
    std::function<QString(ReplaceJobTest&)> arrange;  // returns the failing picture's path
    ReplaceStatus status;
    bool endsBatch;
    FailureKind failure;
    const char* detailHas;  // a piece of text the failure's subject or detail must hold
};

class ReplaceFailures
    : public ReplaceJobTest
    , public testing::WithParamInterface<FailureCase> {
public:
    // Lets the table reach the fixture's members.
};

TEST_P(ReplaceFailures, AreToldWithTheirReason)
{
    const FailureCase& c = GetParam();
    // arrange runs on the fixture before the job, so it can change tools, failingScale or limits;
    // n.bmp follows to show whether the batch goes on.
    const QString failing = c.arrange(*this);
    const QString next = picture(QStringLiteral("n.bmp"));
    request.pictures = entries({{failing, true}, {next, true}});
    RecordingObserver<ReplaceItemOutcome> observer;

    const ReplaceResult result = runReplaceJob(request, observer);

    ASSERT_FALSE(result.items.empty());
    const ReplaceItemOutcome& outcome = result.items[0];
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.failure.kind, c.failure);
    EXPECT_TRUE((outcome.failure.subject + outcome.failure.detail).contains(QString::fromUtf8(c.detailHas)))
        << outcome.failure.subject.toStdString() << " / " << outcome.failure.detail.toStdString();
    // Whatever the status, no file exists at the failing picture's output path.
    EXPECT_FALSE(QFileInfo::exists(outcome.outputPath));
    // A missing picture and nothing fitting end the batch; conversion, encoder and rebuild
    // failures let n.bmp follow.
    if (c.endsBatch) {
        EXPECT_EQ(result.end, BatchEnd::Stopped);
        EXPECT_EQ(result.items.size(), 1u);
    } else {
        EXPECT_EQ(result.end, BatchEnd::Completed);
        ASSERT_EQ(result.items.size(), 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceFailures,
    testing::Values(
        FailureCase{"PictureMissing", [](ReplaceJobTest& t) { return t.folder.file(QStringLiteral("pics/gone.bmp")); },
                    ReplaceStatus::PictureMissing, true, FailureKind::FileMissing, "gone.bmp"},
        FailureCase{"NotAPicture",
                    [](ReplaceJobTest& t) { return t.folder.write(QStringLiteral("pics/text.bmp"), "just text"); },
                    ReplaceStatus::ConversionFailed, false, FailureKind::NotAPicture, "text.bmp"},
        FailureCase{"EncoderFails",
                    [](ReplaceJobTest& t) {
                        // failingScale stays set for n.bmp too, so it fails as well; for it only
                        // the item count and the end are checked.
                        t.failingScale = 5;
                        return t.picture(QStringLiteral("e.bmp"));
                    },
                    ReplaceStatus::EncodingFailed, false, FailureKind::ToolFailed, "encoder says no"},
        FailureCase{"NothingFits",
                    [](ReplaceJobTest& t) {
                        // Three trials reach 338 bytes at scale 7, still over the 300-byte room.
                        t.request.encoding.maximum = 3;
                        return t.picture(QStringLiteral("big.bmp"));
                    },
                    ReplaceStatus::TooLarge, true, FailureKind::None, ""},
        FailureCase{"PackerFails",
                    [](ReplaceJobTest& t) {
                        // The copied packer is replaced by a script that writes its message to
                        // stderr and exits 1; the failure must carry that message.
                        t.folder.writeTool(QStringLiteral("lib02L.dll"),
                                           "echo 'lib02L.dll: ROMN: cannot pack' >&2\nexit 1\n");
                        return t.picture(QStringLiteral("r.bmp"));
                    },
                    ReplaceStatus::RebuildFailed, false, FailureKind::ToolFailed, "cannot pack"},
        FailureCase{"ChecksumToolFailsAfterPacking",
                    [](ReplaceJobTest& t) {
                        // The packed image would be there, but with a stale checksum it must not be kept.
                        t.folder.writeTool(QStringLiteral("libchs.dll"),
                                           "case \"$2\" in 32) echo 'libchs.dll: bad image' >&2; exit 1;; esac\n");
                        return t.picture(QStringLiteral("c.bmp"));
                    },
                    ReplaceStatus::RebuildFailed, false, FailureKind::ToolFailed, "bad image"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReplaceJobTest, ACancelLetsThePictureUnderWorkFinish)
{
    request.pictures = entries({{picture(QStringLiteral("a.bmp")), true}, {picture(QStringLiteral("b.bmp")), true}});
    // Cancel is requested once one picture has finished.
    RecordingObserver<ReplaceItemOutcome> observer(1);

    const ReplaceResult result = runReplaceJob(request, observer);

    // a finishes and is written; b is never begun.
    EXPECT_EQ(result.end, BatchEnd::Cancelled);
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(output(QStringLiteral("a"))));
    EXPECT_FALSE(QFileInfo::exists(output(QStringLiteral("b"))));
}

}  // namespace

namespace {

// Whatever another fitting policy answers, an output holds a stream that fits
// and really replaces the old logo; otherwise nothing is written.
TEST_F(ReplaceJobTest, AStreamThatDoesNotFitOrAnImageWithoutTheLogoWritesNothing)
{
    class Oversized : public FittingPolicy {
    public:
        LogoFitOutcome fit(TrialEncoder&, qsizetype room) const override
        {
            LogoFitOutcome outcome;
            outcome.status = LogoFitStatus::Fitted;
            // Reports Fitted while returning room + 1 bytes, 301 here.
            outcome.stream = logoStream(room + 1);
            return outcome;
        }
    };
    request.encoding.fitting = std::make_shared<Oversized>();
    request.pictures = entries({{picture(QStringLiteral("o.bmp")), true}});
    RecordingObserver<ReplaceItemOutcome> observer;
    ReplaceResult result = runReplaceJob(request, observer);
    ASSERT_EQ(result.items.size(), 1u);
    // The job measures the stream itself and refuses it as TooLarge whatever the policy reported.
    EXPECT_EQ(result.items[0].status, ReplaceStatus::TooLarge);
    EXPECT_FALSE(QFileInfo::exists(output(QStringLiteral("o"))));

    // The extracted image no longer holds the logo it names.
    request.encoding.fitting = nullptr;
    // 2000 bytes of 'A' no longer contain kOldLogo, so there is nothing to patch.
    request.extracted->unpackedImage = fillerBytes(2000);
    request.pictures = entries({{picture(QStringLiteral("g.bmp")), true}});
    result = runReplaceJob(request, observer);
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_EQ(result.items[0].status, ReplaceStatus::RebuildFailed);
    EXPECT_EQ(result.items[0].failure.kind, FailureKind::NoLogo);
    EXPECT_FALSE(QFileInfo::exists(output(QStringLiteral("g"))));
}

}  // namespace
