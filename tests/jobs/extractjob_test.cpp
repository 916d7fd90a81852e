// The extraction job without a window: an empty list refused, the walk
// over checked images with the last success kept, the optional files, each
// failure with its reason, and a cancel between images.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QDir>
#include <QProcess>

#include "decodablestream.h"
#include "engine/logoextraction.h"
#include "engine/logopatching.h"
#include "jobfixture.h"
#include "jobs/extractjob.h"
#include "jobs/replacejob.h"

using namespace lumvo::engine;
using namespace lumvo::jobs;

namespace {

// Extraction tests copy only the unpacker into the job folder.
const QStringList kFirmwareTools = {QStringLiteral("lib02L.dll")};

// An empty list is refused and nothing is unpacked; which entry is current
// is the window's rule, tested through the window.
TEST(ExtractJob, AnEmptyListIsRefusedAndNothingIsUnpacked)
{
    const JobFolder folder(kFirmwareTools);
    ExtractRequest request;
    request.workspace = Workspace(folder.path());
    RecordingObserver<ExtractItemOutcome> observer;

    const ExtractResult result = runExtractJob(request, observer);

    // An empty firmware list is refused before any work starts: no items are produced, the
    // observer receives no events, and no ROML.bin file is made.
    EXPECT_EQ(result.refusal, ExtractRefusal::NoFirmwares);
    EXPECT_TRUE(result.items.empty());
    EXPECT_TRUE(observer.events.isEmpty());
    EXPECT_FALSE(folder.exists(QStringLiteral("ROML.bin")));
}

TEST(ExtractJob, WalksTheCheckedImagesAndKeepsTheLastSuccess)
{
    const JobFolder folder(kFirmwareTools);
    // The two logos differ in length and fill byte, so each result can be matched to the image it
    // came from.
    const QByteArray firstLogo = logoStream(40, 'x');
    const QByteArray secondLogo = logoStream(60, 'y');
    // Raw images: the unpacker passes them through unchanged.
    const QString first = folder.write(QStringLiteral("BIN/one.bin"), fillerBytes(100) + firstLogo + fillerBytes(9));
    const QString skipped = folder.write(QStringLiteral("BIN/skip.bin"), fillerBytes(10) + logoStream(20));
    const QString second = folder.write(QStringLiteral("BIN/two.bin"), fillerBytes(7) + secondLogo);
    // TITLE and MPEG are created so that both optional files, the C array and the stream, can be
    // written.
    folder.write(QStringLiteral("TITLE/.keep"), {});
    folder.write(QStringLiteral("MPEG/.keep"), {});
    ExtractRequest request;
    request.workspace = Workspace(folder.path());
    request.firmwares = entries({{first, true}, {skipped, false}, {second, true}});
    request.writeArrayFile = true;
    request.writeStreamFile = true;
    request.arrayName = "logo []";
    RecordingObserver<ExtractItemOutcome> observer;

    const ExtractResult result = runExtractJob(request, observer);

    ASSERT_EQ(result.refusal, ExtractRefusal::None);
    EXPECT_EQ(result.end, BatchEnd::Completed);
    ASSERT_EQ(result.items.size(), 2u);
    // fullySucceeded is checked on the first item; the second is checked through lastExtracted.
    EXPECT_TRUE(result.items[0].fullySucceeded());
    EXPECT_EQ(result.items[0].extracted->logo, firstLogo);
    ASSERT_TRUE(result.lastExtracted.has_value());
    EXPECT_EQ(result.lastExtracted->firmwarePath, second);
    EXPECT_EQ(result.lastExtracted->logo, secondLogo);
    // Because the image is raw, the unpacked image equals the file's bytes exactly.
    EXPECT_EQ(result.lastExtracted->unpackedImage, fillerBytes(7) + secondLogo);
    // Each MPEG/<base>.mpg file holds exactly the logo bytes and nothing around them.
    EXPECT_EQ(folder.read(QStringLiteral("MPEG/one.mpg")), firstLogo);
    EXPECT_EQ(folder.read(QStringLiteral("MPEG/two.mpg")), secondLogo);
    EXPECT_TRUE(folder.read(QStringLiteral("TITLE/Lumvo_two.c")).contains("logo []"));
    // The C array writer reports its bytes; the last report is the whole stream.
    EXPECT_EQ(observer.lastDone, secondLogo.size());
    EXPECT_EQ(observer.lastTotal, secondLogo.size());
    // Each checked item reports WritingArrayText and then ArrayTextWritten between its start and
    // its finish, keyed by list index as 0 and 2.
    const QString writing = QString::number(int(JobStep::WritingArrayText));
    const QString written = QString::number(int(JobStep::ArrayTextWritten));
    EXPECT_EQ(observer.events, QStringList({"start 0", "step 0 " + writing, "step 0 " + written, "finish 0", "start 2",
                                            "step 2 " + writing, "step 2 " + written, "finish 2"}));
}

struct FailureCase {
    const char* name;
    // Makes the firmware (or not) and returns its path.
    std::function<QString(const JobFolder&)> makeFirmware;
    ExtractionStatus status;
    FailureKind failure;
    const char* subjectHas;  // a piece of text the failure's subject or detail must hold
};

class ExtractFailures : public testing::TestWithParam<FailureCase> {};

// The failing image comes first, so the test shows that a later good image still succeeds and
// becomes lastExtracted.
TEST_P(ExtractFailures, CarryTheirReasonAndTheNextImageStillRuns)
{
    const FailureCase& c = GetParam();
    const JobFolder folder(kFirmwareTools);
    const QString failing = c.makeFirmware(folder);
    const QString good = folder.write(QStringLiteral("BIN/good.bin"), fillerBytes(5) + logoStream(30));
    ExtractRequest request;
    request.workspace = Workspace(folder.path());
    request.firmwares = entries({{failing, true}, {good, true}});
    RecordingObserver<ExtractItemOutcome> observer;

    const ExtractResult result = runExtractJob(request, observer);

    ASSERT_EQ(result.items.size(), 2u);
    EXPECT_EQ(result.items[0].status, c.status);
    // A failed item carries no extraction at all, not even a partial one.
    EXPECT_FALSE(result.items[0].extracted.has_value());
    const Failure& failure = result.items[0].failure;
    EXPECT_EQ(failure.kind, c.failure);
    EXPECT_TRUE((failure.subject + failure.detail).contains(QString::fromUtf8(c.subjectHas)))
        << failure.subject.toStdString() << " / " << failure.detail.toStdString();
    EXPECT_TRUE(result.items[1].fullySucceeded());
    EXPECT_EQ(result.lastExtracted->firmwarePath, good);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractFailures,
    testing::Values(FailureCase{"MissingFirmware",
                                [](const JobFolder& folder) { return folder.file(QStringLiteral("BIN/gone.bin")); },
                                ExtractionStatus::NotUnpacked, FailureKind::FileMissing, "gone.bin"},
                    FailureCase{"NoLogoInTheImage",
                                [](const JobFolder& folder) {
                                    // 500 filler bytes with no logo stream in them, so the
                                    // unpacker succeeds but no logo is found.
                                    return folder.write(QStringLiteral("BIN/plain.bin"), fillerBytes(500));
                                },
                                ExtractionStatus::NoLogo, FailureKind::NoLogo, "plain.bin"},
                    FailureCase{"UnpackerFailsWithAMessage",
                                [](const JobFolder& folder) {
                                    // A container whose body length field lies: the real unpacker refuses it.
                                    QByteArray header(0x70, '\0');
                                    // The header is 0x70 bytes with the tag "LVFWPACK" at its
                                    // start and a few field bytes set, followed by only 10 body
                                    // bytes. The failure's text must name short.bin.
                                    header.replace(0, 8, "LVFWPACK");
                                    header[8] = 0x70;
                                    header[0x10] = 0x40;
                                    header[0x18] = 0x40;
                                    return folder.write(QStringLiteral("BIN/short.bin"), header + QByteArray(10, 'z'));
                                },
                                ExtractionStatus::NotUnpacked, FailureKind::ToolFailed, "short.bin"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExtractJob, AnUnwritableFileIsToldButTheExtractionStands)
{
    const JobFolder folder(kFirmwareTools);
    // No TITLE folder: the C array file cannot be written.
    folder.write(QStringLiteral("MPEG/.keep"), {});
    const QByteArray logo = logoStream(30);
    const QString firmware = folder.write(QStringLiteral("BIN/fw.bin"), fillerBytes(3) + logo);
    ExtractRequest request;
    request.workspace = Workspace(folder.path());
    request.firmwares = entries({{firmware, true}});
    request.writeArrayFile = true;
    request.writeStreamFile = true;
    RecordingObserver<ExtractItemOutcome> observer;

    const ExtractResult result = runExtractJob(request, observer);

    ASSERT_EQ(result.items.size(), 1u);
    const ExtractItemOutcome& outcome = result.items[0];
    EXPECT_EQ(outcome.status, ExtractionStatus::Extracted);
    // Only the C array file is listed as unwritten; the .mpg file is written, and the extraction
    // itself counts as Extracted.
    ASSERT_EQ(outcome.unwrittenFiles.size(), 1u);
    EXPECT_EQ(outcome.unwrittenFiles[0].path, folder.file(QStringLiteral("TITLE/Lumvo_fw.c")));
    EXPECT_EQ(outcome.unwrittenFiles[0].failure.kind, FailureKind::CannotWrite);
    // An unwritten optional file is enough to make the item not fully successful.
    EXPECT_FALSE(outcome.fullySucceeded());
    EXPECT_EQ(result.lastExtracted->logo, logo);
    EXPECT_EQ(folder.read(QStringLiteral("MPEG/fw.mpg")), logo);
}

TEST(ExtractJob, ACancelEndsTheBatchBeforeTheNextImage)
{
    const JobFolder folder(kFirmwareTools);
    const QString first = folder.write(QStringLiteral("BIN/a.bin"), logoStream(20));
    const QString second = folder.write(QStringLiteral("BIN/b.bin"), logoStream(30));
    ExtractRequest request;
    request.workspace = Workspace(folder.path());
    request.firmwares = entries({{first, true}, {second, true}});
    // The observer constructed with 1 ends the batch after the first image, so lastExtracted is
    // that first image.
    RecordingObserver<ExtractItemOutcome> observer(1);

    const ExtractResult result = runExtractJob(request, observer);

    EXPECT_EQ(result.end, BatchEnd::Cancelled);
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_EQ(result.lastExtracted->firmwarePath, first);
}

}  // namespace

// ---- Start codes in our container's header -----------------------------------

namespace {

// Runs a built tool in folder; true when it exits with 0.
bool runBuiltTool(const JobFolder& folder, const QString& tool, const QStringList& arguments)
{
    // Waits with no timeout. The result is true only for a normal exit with code 0, so a crash or
    // a nonzero exit gives false.
    QProcess process;
    process.setWorkingDirectory(folder.path());
    process.start(folder.file(tool), arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A packed container made by the tools from a raw body, checksummed as the
// replacement does it: wrap, libchs 64, pack, libchs 32.
QString packedContainer(const JobFolder& folder, const QByteArray& body, const QString& name)
{
    const QString raw = folder.write(QStringLiteral("raw-") + name, body);
    const QString unpacked = folder.file(QStringLiteral("unpacked-") + name);
    const QString packed = folder.file(QStringLiteral("BIN/") + name);
    QDir().mkpath(folder.file(QStringLiteral("BIN")));
    // The && chain stops at the first tool that fails and returns an empty path, which the caller
    // asserts against. The order checksums the unpacked form with "64" before packing, then the
    // packed form with "32".
    const bool made = runBuiltTool(folder, "lib02L.dll", {"--wrap", raw, unpacked}) &&
                      runBuiltTool(folder, "libchs.dll", {unpacked, "64"}) &&
                      runBuiltTool(folder, "lib02L.dll", {"0x70", unpacked, packed}) &&
                      runBuiltTool(folder, "libchs.dll", {packed, "32"});
    return made ? packed : QString();
}

// A body of `length` bytes with the logo at `logoOffset`; when crcLow16 is
// set, two filler bytes are tuned until the body's CRC-32 ends in it.
QByteArray bodyWithLogo(qsizetype length, qsizetype logoOffset, const QByteArray& logo, int crcLow16 = -1)
{
    // A body of the requested length filled with 'f'. The logo overwrites logo.size() bytes at
    // logoOffset, so the length stays the same.
    QByteArray body = fillerBytes(length, 'f');
    body.replace(logoOffset, logo.size(), logo);
    if (crcLow16 < 0)
        return body;
    // 26^4 tweaks: the chance that none gives the 16 bits is about e^-7.
    for (int tweak = 0; tweak < 26 * 26 * 26 * 26; ++tweak) {
        body[1] = char('A' + tweak % 26);
        body[2] = char('A' + tweak / 26 % 26);
        body[3] = char('A' + tweak / 676 % 26);
        body[4] = char('A' + tweak / 17576 % 26);
        // zlib's CRC-32 of the whole body, starting from 0; only the low 16 bits are compared with
        // the target.
        const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()));
        if ((crc & 0xFFFF) == uLong(crcLow16))
            return body;
    }
    // No tweak matched, and the test treats the empty result as a failure.
    return {};
}

struct HeaderCase {
    const char* name;
    qsizetype bodyLength;
    // With -1 the body is left untuned.
    int crcLow16;          // -1: any
    // The offset in the unpacked image where the four bytes 00 00 01 B3 or 00 00 01 B7 are
    // expected.
    qsizetype codeOffset;  // where the header shows a start code by chance
};

class StartCodesInTheHeader : public testing::TestWithParam<HeaderCase> {};

TEST_P(StartCodesInTheHeader, AreNeverTakenForTheLogoNorPatched)
{
    const HeaderCase& c = GetParam();
    const JobFolder folder({"lib02L.dll", "libchs.dll"});
    folder.write(QStringLiteral("NEWROM/.keep"), {});
    const QByteArray logo = logoStream(400, 'L');
    // The 400-byte logo is placed at the body's midpoint, so it cannot overlap the tuned bytes 1
    // to 4.
    const QByteArray body = bodyWithLogo(c.bodyLength, c.bodyLength / 2, logo, c.crcLow16);
    ASSERT_FALSE(body.isEmpty()) << "no tweak gave the CRC";
    const QString firmware = packedContainer(folder, body, QStringLiteral("fw.bin"));
    ASSERT_FALSE(firmware.isEmpty());

    ExtractRequest extract;
    extract.workspace = Workspace(folder.path());
    extract.firmwares = entries({{firmware, true}});
    RecordingObserver<ExtractItemOutcome> extractObserver;
    const ExtractResult extracted = runExtractJob(extract, extractObserver);

    ASSERT_TRUE(extracted.lastExtracted.has_value());
    const QByteArray& image = extracted.lastExtracted->unpackedImage;
    // The header really shows the code where the case says.
    const QByteArray code = QByteArray::fromHex(QByteArray(c.name).endsWith("B7") ? "000001b7" : "000001b3");
    // For CrcGivesB3, the low 16 bits 0xB301 stored little-endian at 0x40 give 01 B3 at 0x40 and
    // 0x41. Reading from 0x3E, the check requires 00 00 01 B3.
    ASSERT_EQ(image.mid(c.codeOffset, 4), code);
    // The logo found is still the one in the body, not the chance match in the header.
    EXPECT_EQ(extracted.lastExtracted->logo, logo);

    // The replacement changes the logo and leaves every header byte but the checksums.
    ReplaceRequest replace;
    replace.workspace = Workspace(folder.path());
    replace.pictures = entries({{folder.write(QStringLiteral("pics/new.bmp"), bmpPicture(16, 16)), true}});
    replace.firmwareSelected = true;
    replace.extracted = extracted.lastExtracted;
    // The trial encoder always returns the same 300-byte stream whatever the scale, so the patched
    // bytes are known in advance.
    replace.encoding = {FittingChoices::risingScalesOnly()};
    replace.encoding.makeTrialEncoder = [](const Workspace&, const QString&) {
        struct Fixed : TrialEncoder {
            TrialStream encode(int) override { return {decodableStream(300, 'N'), {}}; }
        };
        return std::make_unique<Fixed>();
    };
    RecordingObserver<ReplaceItemOutcome> replaceObserver;
    const ReplaceResult replaced = runReplaceJob(replace, replaceObserver);
    ASSERT_EQ(replaced.items.size(), 1u);
    ASSERT_EQ(replaced.items[0].status, ReplaceStatus::Written);
    EXPECT_EQ(replaced.firmwareFormat, FirmwareFormat::Container);
    // lib02L.dll is run with the same "0x70" argument on the written output, and its result is
    // compared with the unpacked image byte for byte.
    ASSERT_TRUE(runBuiltTool(folder, "lib02L.dll", {"0x70", replaced.items[0].outputPath, folder.file("check.bin")}));
    const QByteArray output = folder.read(QStringLiteral("check.bin"));
    ASSERT_EQ(output.size(), image.size());
    for (qsizetype offset = 0; offset < 0x70; ++offset) {
        // Only the four bytes 0x40 to 0x43 may differ in the header.
        if (offset < 0x40 || offset >= 0x44) {  // the body's CRC-32 changes with the logo
            EXPECT_EQ(output[offset], image[offset]) << "header byte " << offset;
        }
    }
    // The new stream sits at the old logo's offset, padded to the old logo's 400 bytes.
    EXPECT_EQ(output.mid(0x70 + c.bodyLength / 2, 400), paddedStream(decodableStream(300, 'N'), 400));
}

INSTANTIATE_TEST_SUITE_P(Patterns, StartCodesInTheHeader,
                         testing::Values(HeaderCase{"LengthGivesB3", 0x7B301, -1, 0x0E},
                                         HeaderCase{"LengthGivesB7", 0x7B701, -1, 0x0E},
                                         HeaderCase{"CrcGivesB3", 0x1000, 0xB301, 0x3E},
                                         HeaderCase{"CrcGivesB7", 0x1000, 0xB701, 0x3E}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// An extracted logo is decoded: one that does not decode is reported with
// the decoder's reason (and the .mpg file it went into), though the
// extraction itself stands as specified.
struct LogoDecodeCase {
    const char* name;
    QByteArray logo;
    // Whether the logo is also written to MPEG/<base>.mpg, which decides what the problem's
    // subject is.
    bool writeStreamFile;
    // Whether the case expects no logo problem at all.
    bool decodes;
};

void PrintTo(const LogoDecodeCase& example, std::ostream* out)
{
    *out << example.name;
}

class ExtractedLogoDecoding : public testing::TestWithParam<LogoDecodeCase> {};

TEST_P(ExtractedLogoDecoding, IsReportedWhenTheLogoDoesNotDecode)
{
    const LogoDecodeCase& example = GetParam();
    const JobFolder folder(kFirmwareTools);
    folder.write(QStringLiteral("MPEG/.keep"), {});
    // The logo follows 64 filler bytes in a raw image, so the unpacker passes it through as it is.
    const QString firmware = folder.write(QStringLiteral("BIN/one.bin"), fillerBytes(64) + example.logo);
    ExtractRequest request;
    request.workspace = Workspace(folder.path());
    request.firmwares = entries({{firmware, true}});
    request.writeStreamFile = example.writeStreamFile;
    RecordingObserver<ExtractItemOutcome> observer;

    const ExtractResult result = runExtractJob(request, observer);

    ASSERT_EQ(result.items.size(), 1u);
    const ExtractItemOutcome& outcome = result.items[0];
    // Even a logo that does not decode is still extracted.
    ASSERT_TRUE(outcome.extracted.has_value());
    EXPECT_EQ(outcome.extracted->logo, example.logo);
    if (example.decodes) {
        EXPECT_FALSE(outcome.logoProblem.failed()) << outcome.logoProblem.detail.toStdString();
        return;
    }
    EXPECT_EQ(outcome.logoProblem.kind, FailureKind::LogoDoesNotDecode);
    // The subject is the .mpg file when one was written, and otherwise the firmware file.
    EXPECT_EQ(outcome.logoProblem.subject,
              example.writeStreamFile ? folder.file(QStringLiteral("MPEG/one.mpg")) : firmware);
    EXPECT_FALSE(outcome.logoProblem.detail.isEmpty()) << "the decoder's reason";
    if (example.writeStreamFile) {
        // The stream file holds the firmware's bytes unchanged, even when they do not decode.
        EXPECT_EQ(folder.read(QStringLiteral("MPEG/one.mpg")), example.logo) << "the firmware's bytes, as found";
    }
}

// A decodable stream cut inside its picture, closed with the end code again.
QByteArray cutStill()
{
    const QByteArray whole = decodableStream(60);
    // For a whole stream of n bytes, this keeps the first n-9 bytes and then appends the last 4
    // again, giving n-5 bytes.
    return whole.left(whole.size() - 9) + whole.right(4);
}

// The cases are two decodable streams, two logo streams whose codes surround filler, and one cut
// picture, each run with and without a stream file.
INSTANTIATE_TEST_SUITE_P(Logos, ExtractedLogoDecoding,
                         testing::Values(LogoDecodeCase{"DecodableWithStreamFile", decodableStream(120), true, true},
                                         LogoDecodeCase{"DecodableWithoutStreamFile", decodableStream(45), false, true},
                                         LogoDecodeCase{"CodesAroundFiller", logoStream(18), true, false},
                                         LogoDecodeCase{"CodesAroundFillerNoFile", logoStream(40), false, false},
                                         LogoDecodeCase{"PictureDataCut", cutStill(), true, false}),
                         [](const testing::TestParamInfo<LogoDecodeCase>& info) {
                             // The case's name becomes the test name's suffix.
                             return std::string(info.param.name);
                         });

}  // namespace
