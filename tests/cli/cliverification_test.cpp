// One verification, two callers: a table of new firmware images, each the
// original with its logo replaced and then spoiled in one way, on which
// lumvo-cli verify (the built program) and the replacement's check of a
// rebuilt image (verifyRebuiltFirmware) must both pass the sound image and
// both refuse every spoiled one, each naming the check that failed.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "clifixture.h"
#include "decodablestream.h"
#include "engine/firmwarecontent.h"
#include "engine/logopatching.h"
#include "engine/logosearch.h"
#include "engine/outputverification.h"
#include "firmware/firmwareconvert.h"

using namespace lumvo::engine;

namespace {

namespace fw = lumvo::firmware;

constexpr qsizetype kContainerHeader = 0x70;
// The label CliFixture's containers carry.
constexpr const char* kLabel = "DVD-8202L v1.2";

// The view only points into the QByteArray's storage, so it stays usable just while that array is
// alive and unchanged.
fw::ByteView viewOf(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

// Copies the library's byte vector into a new QByteArray so Qt-side edits such as putLe32 and mid
// can be applied.
QByteArray toQt(const fw::Bytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Writes the least significant byte first: 0x12345678 lands as 78 56 34 12. The offset must leave
// four bytes inside the array.
void putLe32(QByteArray& bytes, qsizetype offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char(value >> (8 * i));
}

// The body as the tools make it a packed container: wrapped, its body's CRC
// set at 0x40, packed, the stored body's CRC set at 0x20.
QByteArray packedContainer(const QByteArray& body)
{
    // The order matters: the CRC at 0x40 is taken over the wrapped image before packing, so the
    // packed bytes carry it, and the CRC at 0x20 is taken last over the packed bytes, so it covers
    // the already set 0x40 field.
    QByteArray unpacked = toQt(fw::wrapRawImage(viewOf(body), kLabel));
    putLe32(unpacked, 0x40, fw::computeChecksum(viewOf(unpacked), fw::ChecksumField::UnpackedBody).value);
    // convertFirmware is used both ways in this file: here it packs an unpacked image; in
    // makeOriginal and BodySumWrong it unpacks a packed one.
    QByteArray packed = toQt(fw::convertFirmware(viewOf(unpacked)).output);
    putLe32(packed, 0x20, fw::computeChecksum(viewOf(packed), fw::ChecksumField::StoredBody).value);
    return packed;
}

// Container originals are packed files whose body sits behind the 0x70 header once unpacked; Raw
// originals are their own body.
enum class Original { Container, Raw };

// Where the logo lies in the original's body: its places and its bytes.
struct LogoRoom {
    // Offsets into the body, not into the unpacked image; makeOriginal requires exactly two.
    QList<qsizetype> places;
    QByteArray oldLogo;
    qsizetype size() const { return oldLogo.size(); }
};

using BodySpoiling = void (*)(QByteArray& body, const LogoRoom& room);
using ImageSpoiling = void (*)(QByteArray& image);

// One row of the table: which original to start from, at most one spoiling before and one after
// packing, and the verdict both checks must give.
struct SpoiledCase {
    const char* name;
    Original original;
    BodySpoiling spoilBody;    // before packing (null: none)
    ImageSpoiling spoilImage;  // after packing (null: none)
    // True only for the sound rows, which also expect FailureKind::None and an empty reason piece.
    bool passes;
    FailureKind replacementFailure;  // what the replacement's check names
    const char* verifyErrorHas;      // a piece of lumvo-cli verify's reason
};

// Lets gtest name the parameter by its case name in failure output.
void PrintTo(const SpoiledCase& spoiled, std::ostream* out)
{
    *out << spoiled.name;
}

// The new logo: a 16 x 16 still far shorter than the old logo's room.
const QByteArray& newStream()
{
    // Built on the first call and reused by every case, so the size compared with the room, the
    // padding and the expected logoBytes all refer to the same bytes.
    static const QByteArray stream = decodableStream(200, 'n');
    return stream;
}

// The original firmware written as fw/ORIGINAL.bin, its unpacked image and
// body, and the new logo a replacement would put in its places.
class ReplacedFirmware : public testing::Test {
protected:
    // Fills every member from one fixture firmware; the cases depend on the two places and on the
    // new stream leaving spare room.
    void makeOriginal(Original kind)
    {
        const bool container = kind == Original::Container;
        ASSERT_FALSE(fx.makeFirmware(QStringLiteral("fw/ORIGINAL.bin"), container).isEmpty());
        const QByteArray original = fx.read(QStringLiteral("fw/ORIGINAL.bin"));
        // The packed container is unpacked here so that unpackedOriginal is the image the
        // replacement check compares against.
        unpackedOriginal = container ? toQt(fw::convertFirmware(viewOf(original)).output) : original;
        body = container ? unpackedOriginal.mid(kContainerHeader) : unpackedOriginal;
        room.oldLogo = fx.logo();
        room.places = findAllOccurrences(body, room.oldLogo);
        // Exactly two places are needed because cases use places.first() and places.last() as two
        // distinct places.
        ASSERT_EQ(room.places.size(), 2);
        // A strictly shorter stream leaves padding behind its end code, which the
        // ByteChangedInTheRoom cases spoil.
        ASSERT_LT(newStream().size(), room.size());
        // Padding to the full room keeps the body's length unchanged when the logo is swapped in.
        newLogo = paddedStream(newStream(), room.size());
        newPicture = decodeFirstPicture(newStream());
        ASSERT_TRUE(newPicture.decoded()) << newPicture.reason.toStdString();
    }

    CliFixture fx;
    QByteArray unpackedOriginal;
    QByteArray body;
    LogoRoom room;
    QByteArray newLogo;
    DecodedStill newPicture;
};

class SpoiledOutput
    : public ReplacedFirmware
    , public testing::WithParamInterface<SpoiledCase> {
protected:
    // A fatal failure inside makeOriginal during SetUp keeps the test body from running.
    void SetUp() override { makeOriginal(GetParam().original); }
};

TEST_P(SpoiledOutput, VerifyAndTheReplacementGiveTheSameVerdict)
{
    const SpoiledCase& example = GetParam();
    // Every place gets the padded new logo; ASSERT_NE guards against a replacement that found
    // nothing to change.
    QByteArray newBody = replaceEveryOccurrence(body, room.oldLogo, newLogo);
    ASSERT_NE(newBody, body);
    // Body spoilings act before packing, so the packed container's checksums are still computed
    // over the spoiled bytes; image spoilings act on the final file bytes.
    if (example.spoilBody)
        example.spoilBody(newBody, room);
    // A raw original gets no container, so its new file is the body itself.
    QByteArray image = example.original == Original::Container ? packedContainer(newBody) : newBody;
    if (example.spoilImage)
        example.spoilImage(image);
    const QString newPath = fx.write(QStringLiteral("NEW.bin"), image);

    // The replacement's check receives the written path and bytes together with the unpacked
    // original, the old logo, the padded new logo and the decoded new picture.
    const OutputVerification replacement =
        verifyRebuiltFirmware(newPath, image, {unpackedOriginal, room.oldLogo, newLogo, newPicture});
    EXPECT_EQ(replacement.passed(), example.passes) << replacement.failure.detail.toStdString();
    // Sound cases must report FailureKind::None, so this also catches a pass that still names a
    // failure.
    EXPECT_EQ(replacement.failure.kind, example.replacementFailure) << replacement.failure.detail.toStdString();

    const CliRun verify =
        fx.run({QStringLiteral("verify"), QStringLiteral("--json"), QStringLiteral("fw/ORIGINAL.bin"), newPath});
    // verify must exit with 0 on a pass and with 1 on a refusal.
    EXPECT_EQ(verify.exitCode, example.passes ? 0 : 1) << verify.err.toStdString();
    const QJsonObject item =
        QJsonDocument::fromJson(verify.out.toUtf8())[QStringLiteral("items")].toArray().first().toObject();
    // The default passed to toBool is the opposite of the expected verdict, so a missing "ok"
    // field fails this check in both directions.
    EXPECT_EQ(item[QStringLiteral("ok")].toBool(!example.passes), example.passes) << verify.out.toStdString();
    // For the sound rows verifyErrorHas is empty, and any string contains the empty string, so
    // only the failing rows constrain the reason.
    EXPECT_TRUE(item[QStringLiteral("error")].toString().contains(QString::fromUtf8(example.verifyErrorHas)))
        << verify.out.toStdString();
}

// The new logo padded to the room, put at one place or at both.
void putAt(QByteArray& body, qsizetype place, const QByteArray& logo, const LogoRoom& room)
{
    // The logo is padded to the room before it goes in, so the body's length stays the same; with
    // an empty logo the place then holds padding alone.
    body.replace(place, room.size(), paddedStream(logo, room.size()));
}

// Body offsets lie 0x70 bytes further in the unpacked container.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpoiledOutput,
    testing::Values(
        SpoiledCase{"SoundContainer", Original::Container, nullptr, nullptr, true, FailureKind::None, ""},
        SpoiledCase{"SoundRawImage", Original::Raw, nullptr, nullptr, true, FailureKind::None, ""},
        SpoiledCase{"StoredSumWrong", Original::Container, nullptr,
                    [](QByteArray& image) { image[0x20] = char(image[0x20] ^ 0x01); }, false,
                    FailureKind::ChecksumWrong, "the new firmware's checksum error: CRC-32 at 0x20"},
        SpoiledCase{"BodySumWrong", Original::Container, nullptr,
                    [](QByteArray& image) {
                        // Unpacks, flips one bit of the body CRC at 0x40, repacks, and then resets
                        // the stored CRC at 0x20, so the only wrong value is the one at 0x40.
                        QByteArray unpacked = toQt(fw::convertFirmware(viewOf(image)).output);
                        unpacked[0x40] = char(unpacked[0x40] ^ 0x01);
                        image = toQt(fw::convertFirmware(viewOf(unpacked)).output);
                        putLe32(image, 0x20, fw::computeChecksum(viewOf(image), fw::ChecksumField::StoredBody).value);
                    },
                    false, FailureKind::ChecksumWrong, "the new firmware's"},
        SpoiledCase{"StoredSumNotSet", Original::Container, nullptr, [](QByteArray& image) { putLe32(image, 0x20, 0); },
                    false, FailureKind::ChecksumNotSet, "is not set: 0x20"},
        SpoiledCase{"ByteChangedOutsideTheLogo", Original::Container,
                    [](QByteArray& body, const LogoRoom&) { body[100] = char(body[100] ^ 0x20); }, nullptr, false,
                    FailureKind::ChangedOutsideLogo, "outside the logo, at offset 0xd4 of the unpacked image"},
        SpoiledCase{"ByteChangedOutsideTheLogoOfARawImage", Original::Raw,
                    [](QByteArray& body, const LogoRoom& room) { body[room.places.last() - 1] = 'Q'; }, nullptr, false,
                    FailureKind::ChangedOutsideLogo, "outside the logo"},
        SpoiledCase{
            "ByteChangedInTheRoomBehindTheStream", Original::Container,
            [](QByteArray& body, const LogoRoom& room) { body[room.places.first() + newStream().size() + 5] = 'J'; },
            nullptr, false, FailureKind::LogoDiffers, "behind its end code"},
        SpoiledCase{"ByteChangedAtTheEndOfTheRoomOfARawImage", Original::Raw,
                    [](QByteArray& body, const LogoRoom& room) { body[room.places.first() + room.size() - 1] = 'J'; },
                    nullptr, false, FailureKind::LogoDiffers, "behind its end code"},
        // A sequence header and an end code without a picture between them.
        SpoiledCase{"LogoDoesNotDecode", Original::Container,
                    [](QByteArray& body, const LogoRoom& room) {
                        // Only the sequence header of the tiny still is followed by the end code.
                        // Putting this at both places keeps the places equal, so the failure lies
                        // in decoding alone.
                        const QByteArray noPicture =
                            kTinyStill.left(kTinyStillHeaderBytes) + QByteArray::fromHex("000001b7");
                        for (const qsizetype place : room.places)
                            putAt(body, place, noPicture, room);
                    },
                    nullptr, false, FailureKind::LogoDoesNotDecode, "the new logo does not decode"},
        SpoiledCase{"LogoMissingAtOnePlace", Original::Container,
                    [](QByteArray& body, const LogoRoom& room) { putAt(body, room.places.last(), {}, room); }, nullptr,
                    false, FailureKind::LogoDoesNotDecode, "the logo's places hold different bytes"},
        SpoiledCase{"OldLogoLeftAtOnePlace", Original::Container,
                    [](QByteArray& body, const LogoRoom& room) { putAt(body, room.places.last(), room.oldLogo, room); },
                    nullptr, false, FailureKind::LogoDiffers, "the logo's places hold different bytes"},
        SpoiledCase{"UnpackedLengthChanged", Original::Container,
                    [](QByteArray& body, const LogoRoom&) { body.append('+'); }, nullptr, false,
                    FailureKind::LengthChanged, "unpacks to"},
        // The new firmware's body alone, not packed into the container.
        SpoiledCase{
            "ImageOfUnknownFormat", Original::Container, nullptr,
            [](QByteArray& image) { image = toQt(fw::convertFirmware(viewOf(image)).output).mid(kContainerHeader); },
            false, FailureKind::OutputMalformed, "is not of its format"}),
    [](const testing::TestParamInfo<SpoiledCase>& info) { return std::string(info.param.name); });

// Checks the facts verify reports for a sound replacement, in JSON and in text.
TEST_F(ReplacedFirmware, VerifyShowsThePlacesAndTheNewLogoOfASoundImage)
{
    makeOriginal(Original::Container);
    const QString newPath =
        fx.write(QStringLiteral("NEW.bin"), packedContainer(replaceEveryOccurrence(body, room.oldLogo, newLogo)));

    const CliRun json =
        fx.run({QStringLiteral("verify"), QStringLiteral("--json"), QStringLiteral("fw/ORIGINAL.bin"), newPath});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    // Descends items[0].facts in the JSON output.
    const QJsonObject item = QJsonDocument::fromJson(json.out.toUtf8())[QStringLiteral("items")]
                                 .toArray()
                                 .first()
                                 .toObject()[QStringLiteral("facts")]
                                 .toObject();
    const QJsonArray places = item[QStringLiteral("logoPlaces")].toArray();
    ASSERT_EQ(places.size(), 2);
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(places[k].toString(), QStringLiteral("0x%1").arg(kContainerHeader + room.places[k], 0, 16));
    // The room is the old logo's length, not the new stream's.
    EXPECT_EQ(item[QStringLiteral("room")].toInteger(), room.size());
    EXPECT_TRUE(item[QStringLiteral("logoChanged")].toBool());
    // logoBytes counts the new stream without its padding.
    EXPECT_EQ(item[QStringLiteral("logoBytes")].toInteger(), newStream().size());
    EXPECT_EQ(item[QStringLiteral("logo")].toObject()[QStringLiteral("width")].toInt(), 16);

    const CliRun text = fx.run({QStringLiteral("verify"), QStringLiteral("fw/ORIGINAL.bin"), newPath});
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("only the logo differs (2 places); new logo 16x16")))
        << text.out.toStdString();
    // The text form reports the stream's bytes against the room as "N of M bytes".
    EXPECT_TRUE(text.out.contains(QStringLiteral("%1 of %2 bytes").arg(newStream().size()).arg(room.size())))
        << text.out.toStdString();
}

}  // namespace
