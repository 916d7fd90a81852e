// An output of the replacement is kept only when it was verified: packed
// images that the tools got wrong (stand-in tools that write a short file,
// change a byte outside the logo, leave a checksum unset or damage the logo)
// never reach NEWROM, an earlier output of the same name stays as it was,
// and the outcome names the reason. The happy paths run the real tools on
// our container, a raw image and a players' 8202-family image, and carry
// the figures a summary lists.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "decodablestream.h"
#include "engine/logoextraction.h"
#include "engine/logopatching.h"
#include "family8202generator.h"
#include "firmware/firmwareconvert.h"
#include "jobfixture.h"
#include "jobs/replacejob.h"

using namespace lumvo::engine;
using namespace lumvo::jobs;

namespace {

namespace fw = lumvo::firmware;
namespace gen = lumvo::firmware::testing;

const QByteArray kOldLogo = logoStream(300);
// The old logo lies at 200 and 550 of the body.
const QByteArray kBody = fillerBytes(200) + kOldLogo + fillerBytes(50, 'B') + kOldLogo + fillerBytes(20, 'C');
constexpr qsizetype kContainerHeader = 0x70;
const QString kEarlierOutput = QStringLiteral("NEWROM/8202L_DVD1_p.bin");

QByteArray toQt(const fw::Bytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

fw::ByteView viewOf(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

// The body as lib02L.dll unpacks a packed container whose checksums are set.
QByteArray unpackedContainer(const QByteArray& body)
{
    QByteArray unpacked = toQt(fw::wrapRawImage(viewOf(body), "DVD-8202L test"));
    const fw::ChecksumResult crc = fw::computeChecksum(viewOf(unpacked), fw::ChecksumField::UnpackedBody);
    for (int i = 0; i < 4; ++i)
        unpacked[0x40 + i] = char(crc.value >> (8 * i));
    return unpacked;
}

enum class Format { Raw, Container };

// Streams of (8 + 400 - 10 * scale) bytes that decode, or, when asked,
// streams of that length that do not.
class StandInEncoder : public TrialEncoder {
public:
    explicit StandInEncoder(bool decodable)
        : decodable_(decodable)
    {}
    TrialStream encode(int scale) override
    {
        const qsizetype length = 8 + 400 - 10 * scale;
        return {decodable_ ? decodableStream(length, 'p') : logoStream(length, 'p'), {}};
    }

private:
    bool decodable_;
};

class VerificationTest : public testing::Test {
public:
    VerificationTest()
        : folder({QStringLiteral("lib02L.dll"), QStringLiteral("libchs.dll")})
    {
        folder.write(QStringLiteral("NEWROM/.keep"), {});
        request.workspace = Workspace(folder.path());
        request.encoding = {FittingChoices::risingScalesOnly()};
        request.firmwareSelected = true;
        request.encoding.makeTrialEncoder = [this](const Workspace&, const QString&) {
            return std::make_unique<StandInEncoder>(decodableStreams);
        };
    }

    void extractFrom(Format format)
    {
        image = format == Format::Raw ? kBody : unpackedContainer(kBody);
        contentOffset = format == Format::Raw ? 0 : kContainerHeader;
        request.extracted = ExtractedFirmware{QStringLiteral("/somewhere/DVD1.bin"), image, kOldLogo};
    }

    // Puts a stand-in in place of a tool; the real one stays beside it as <name>.real.
    void standIn(const QString& tool, const QByteArray& script)
    {
        const QString real = folder.file(tool.left(tool.indexOf(QLatin1Char('.'))) + QStringLiteral(".real"));
        QFile::rename(folder.file(tool), real);
        folder.writeTool(tool, script);
    }

    ReplaceItemOutcome replaceOne()
    {
        request.pictures = entries({{folder.write(QStringLiteral("pics/p.bmp"), bmpPicture(32, 16)), true}});
        RecordingObserver<ReplaceItemOutcome> observer;
        const ReplaceResult result = runReplaceJob(request, observer);
        EXPECT_EQ(result.items.size(), 1u);
        return result.items.empty() ? ReplaceItemOutcome{} : result.items.front();
    }

    JobFolder folder;
    ReplaceRequest request;
    QByteArray image;
    qsizetype contentOffset = 0;
    bool decodableStreams = true;
};

// ---------------------------------------------------------------- refused outputs

struct RefusedCase {
    const char* name;
    Format format;
    const char* tool;       // the tool replaced by a stand-in; empty: none
    const char* script;     // its body; "{logo}" stands for the first logo's offset in ROMN
    bool decodableStreams;  // false: the encoder's stream itself does not decode
    FailureKind failure;
    const char* detailHas;  // a piece of text the failure's subject or detail must hold
};

void PrintTo(const RefusedCase& example, std::ostream* out)
{
    *out << example.name;
}

class RefusedOutput
    : public VerificationTest
    , public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedOutput, LeavesNewromUntouchedAndNamesTheReason)
{
    const RefusedCase& example = GetParam();
    extractFrom(example.format);
    decodableStreams = example.decodableStreams;
    if (*example.tool)
        standIn(QString::fromLatin1(example.tool),
                QByteArray(example.script).replace("{logo}", QByteArray::number(contentOffset + 200)));
    folder.write(kEarlierOutput, "earlier output");

    const ReplaceItemOutcome outcome = replaceOne();

    EXPECT_EQ(outcome.status, ReplaceStatus::RebuildFailed);
    EXPECT_EQ(outcome.failure.kind, example.failure);
    EXPECT_TRUE((outcome.failure.subject + outcome.failure.detail).contains(QString::fromUtf8(example.detailHas)))
        << outcome.failure.subject.toStdString() << " / " << outcome.failure.detail.toStdString();
    EXPECT_FALSE(outcome.verification.passed());
    EXPECT_EQ(folder.read(kEarlierOutput), QByteArray("earlier output"));
    for (const char* working : {"ROMN", "ROMN1"})
        EXPECT_FALSE(folder.exists(QString::fromLatin1(working))) << working;
}

// The packer's stand-in runs the real one on ROMN and then spoils the result;
// the unpacking of the verification ("$2" is D/ROMN1) gets the real tool.
#define PACK_THEN(spoil) "./lib02L.real \"$@\" || exit 1\nif [ \"$2\" = ROMN ]; then " spoil "; fi\n"
// Spoils ROMN before packing and sets its checksum again, so only the
// comparison of bytes or the logo's decode can tell.
#define SPOIL_ROMN_AT(offset, bytes)                                                                                   \
    "if [ \"$2\" = ROMN ]; then printf '" bytes "' | dd of=ROMN bs=1 seek=" offset                                     \
    " conv=notrunc 2>/dev/null; ./libchs.dll ROMN 64 2>/dev/null; fi\nexec ./lib02L.real \"$@\"\n"

INSTANTIATE_TEST_SUITE_P(
    StandIns, RefusedOutput,
    // The checksum step after packing already refuses a cut container.
    testing::Values(
        RefusedCase{"ShortPackedContainer", Format::Container, "lib02L.dll",
                    PACK_THEN("head -c -10 \"$3\" > cut && mv cut \"$3\""), true, FailureKind::ToolFailed, "length"},
        RefusedCase{"ShortRawImage", Format::Raw, "lib02L.dll", PACK_THEN("head -c 500 \"$3\" > cut && mv cut \"$3\""),
                    true, FailureKind::LengthChanged, "500"},
        RefusedCase{"PackerLeavesTheUnpackedForm", Format::Container, "lib02L.dll", "cp ROMN \"$3\"\n", true,
                    FailureKind::OutputMalformed, "format"},
        RefusedCase{"ByteOutsideTheLogoInAContainer", Format::Container, "lib02L.dll", SPOIL_ROMN_AT("150", "Q"), true,
                    FailureKind::ChangedOutsideLogo, "0x96"},
        RefusedCase{"ByteOutsideTheLogoInARawImage", Format::Raw, "lib02L.dll",
                    PACK_THEN("printf Q | dd of=\"$3\" bs=1 seek=520 conv=notrunc 2>/dev/null"), true,
                    FailureKind::ChangedOutsideLogo, "0x208"},
        RefusedCase{"ChecksumToolDoesNothing", Format::Container, "libchs.dll", "exit 0\n", true,
                    FailureKind::ChecksumNotSet, "0x20"},
        RefusedCase{"ChecksumToolWritesAWrongCrc", Format::Container, "libchs.dll",
                    "./libchs.real \"$@\" || exit 1\nif [ \"$2\" = 32 ]; then printf '\\001\\002\\003\\004' | dd "
                    "of=\"$1\" bs=1 seek=32 conv=notrunc 2>/dev/null; fi\n",
                    true, FailureKind::ChecksumWrong, "0x20"},
        RefusedCase{"LogoNoLongerDecodesInAContainer", Format::Container, "lib02L.dll", SPOIL_ROMN_AT("{logo}", "XXXX"),
                    true, FailureKind::LogoDoesNotDecode, "0x138"},
        RefusedCase{"LogoNoLongerDecodesInARawImage", Format::Raw, "lib02L.dll",
                    PACK_THEN("printf XXXX | dd of=\"$3\" bs=1 seek={logo} conv=notrunc 2>/dev/null"), true,
                    FailureKind::LogoDoesNotDecode, "0xc8"},
        RefusedCase{"EncodedStreamDoesNotDecode", Format::Container, "", "", false, FailureKind::LogoDoesNotDecode,
                    "Lumvo.mpg"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

#undef PACK_THEN
#undef SPOIL_ROMN_AT

// ---------------------------------------------------------------- kept outputs

TEST_F(VerificationTest, AContainerIsKeptWithItsChecksumsCheckedAndItsFigures)
{
    extractFrom(Format::Container);
    folder.write(kEarlierOutput, "earlier output");

    const ReplaceItemOutcome outcome = replaceOne();

    ASSERT_EQ(outcome.status, ReplaceStatus::Written) << outcome.failure.detail.toStdString();
    EXPECT_TRUE(outcome.verification.passed());
    EXPECT_EQ(outcome.verification.format, FirmwareFormat::Container);
    EXPECT_TRUE(outcome.verification.checksumsChecked);
    EXPECT_EQ(outcome.verification.logoPlaces, 2);
    // The kept file unpacks to the body with the new logo in both places.
    const fw::ConvertResult unpacked = fw::convertFirmware(viewOf(folder.read(kEarlierOutput)));
    ASSERT_EQ(unpacked.fault, fw::FirmwareFault::None);
    const QByteArray newLogo = paddedStream(decodableStream(298, 'p'), kOldLogo.size());
    EXPECT_EQ(toQt(unpacked.output).mid(kContainerHeader), replaceEveryOccurrence(kBody, kOldLogo, newLogo));

    // 300 bytes of room: scale 11 gives 298 bytes (trials from 5).
    EXPECT_TRUE(outcome.figures.fitted);
    EXPECT_EQ(outcome.figures.scale, 11);
    EXPECT_EQ(outcome.figures.streamBytes, 298);
    EXPECT_EQ(outcome.figures.roomBytes, 300);
    EXPECT_DOUBLE_EQ(outcome.figures.budgetUse(), 298.0 / 300.0);
    // The stand-in's 16 x 16 still cannot be measured against the 32 x 16 picture.
    EXPECT_FALSE(outcome.figures.quality.measured());
    EXPECT_TRUE(outcome.figures.quality.reason.contains(QStringLiteral("32 x 16")))
        << outcome.figures.quality.reason.toStdString();
}

TEST_F(VerificationTest, ARawImageIsKeptWithoutChecksumsToCheck)
{
    extractFrom(Format::Raw);

    const ReplaceItemOutcome outcome = replaceOne();

    ASSERT_EQ(outcome.status, ReplaceStatus::Written) << outcome.failure.detail.toStdString();
    EXPECT_EQ(outcome.verification.format, FirmwareFormat::Unknown);
    EXPECT_FALSE(outcome.verification.checksumsChecked);
    EXPECT_EQ(outcome.verification.logoPlaces, 2);
}

// A players' image (mode 2, the logo inside a deflated module) extracted with the real
// tools, to be replaced with the real encoder.
class Family8202Verification : public VerificationTest {
public:
    void SetUp() override
    {
        const gen::ImageBytes& stock = gen::stockLogo();
        ASSERT_FALSE(stock.empty());
        const gen::GeneratedImage family = gen::makeImage(gen::namedRecipe("Mode2FlashContentEndsOnGrid"), stock);
        storedLength = qint64(family.stored.size());
        const QString firmware =
            folder.write(QStringLiteral("BIN/DVD1.bin"), QByteArray(reinterpret_cast<const char*>(family.stored.data()),
                                                                    qsizetype(family.stored.size())));
        const FirmwareExtraction extraction = extractLogoFromFirmware(Workspace(folder.path()), firmware);
        ASSERT_TRUE(extraction.extracted());
        request.extracted = ExtractedFirmware{firmware, extraction.unpackedImage, extraction.logo};
        QFile::copy(QStringLiteral(LUMVO_PROGRAM_DIR "/Lumvo.dll"), folder.file(QStringLiteral("Lumvo.dll")));
        QFile::setPermissions(folder.file(QStringLiteral("Lumvo.dll")),
                              QFile::permissions(QStringLiteral(LUMVO_PROGRAM_DIR "/Lumvo.dll")));
        request.encoding.makeTrialEncoder = nullptr;
    }

    qint64 storedLength = 0;
};

TEST_F(Family8202Verification, AnImageOfThe8202FamilyIsKeptWithTheRealEncoderAndItsQuality)
{
    const ReplaceItemOutcome outcome = replaceOne();

    ASSERT_EQ(outcome.status, ReplaceStatus::Written) << outcome.failure.detail.toStdString();
    EXPECT_EQ(outcome.verification.format, FirmwareFormat::Family8202);
    EXPECT_TRUE(outcome.verification.checksumsChecked);
    EXPECT_EQ(outcome.verification.logoPlaces, 1);
    EXPECT_EQ(QFileInfo(outcome.outputPath).size(), storedLength);
    ASSERT_TRUE(outcome.figures.quality.measured()) << outcome.figures.quality.reason.toStdString();
    EXPECT_GT(outcome.figures.quality.lumaPsnr, 25.0);
    EXPECT_GT(outcome.figures.budgetUse(), 0.0);
    EXPECT_LE(outcome.figures.budgetUse(), 1.0);
}

// The sums of a players' image are checked by unpacking it again: a wrong
// outer sum (libchs.dll itself refuses an image whose inner sum is wrong) is
// named as a wrong checksum at its field, not as a tool's failure.
TEST_F(Family8202Verification, AWrongOuterSumIsNamedAtItsField)
{
    standIn(QStringLiteral("libchs.dll"), "./libchs.real \"$@\" || exit 1\nif [ \"$2\" = 32 ]; then printf "
                                          "'\\001\\002\\003\\004' | dd of=\"$1\" bs=1 seek=32 conv=notrunc "
                                          "2>/dev/null; fi\n");
    folder.write(kEarlierOutput, "earlier output");

    const ReplaceItemOutcome outcome = replaceOne();

    EXPECT_EQ(outcome.status, ReplaceStatus::RebuildFailed);
    EXPECT_EQ(outcome.failure.kind, FailureKind::ChecksumWrong) << outcome.failure.detail.toStdString();
    EXPECT_TRUE(outcome.failure.detail.startsWith(QStringLiteral("0x20"))) << outcome.failure.detail.toStdString();
    EXPECT_EQ(folder.read(kEarlierOutput), QByteArray("earlier output"));
    EXPECT_FALSE(folder.exists(QStringLiteral("ROMN1")));
}

}  // namespace
