// Words for each kind of failure; the subject is a path or a tool's name and
// the detail the system's or the tool's own words, added when there are any
// (they stay as the system or the tool wrote them).
#include "failuretext.h"

using namespace lumvo::engine;

namespace lumvo::cli {

namespace {

// Adds the system's or the tool's words after a colon only when there are any: "cannot read
// \"a.bin\"" with detail "Permission denied" becomes "cannot read \"a.bin\": Permission denied",
// and an empty detail leaves the sentence as it was.
CliText withDetail(const CliText& sentence, const QString& detail)
{
    if (detail.isEmpty())
        return sentence;
    // The joining pattern is itself translatable, so a language can change the punctuation between
    // the sentence and the detail.
    return CliText::translate("FailureText", "%1: %2").arg(sentence, detail);
}

}  // namespace

// One sentence per kind: the subject fills %1, and withDetail adds the detail only for kinds that
// can carry one.
CliText describeFailure(const Failure& failure)
{
    const QString& subject = failure.subject;
    switch (failure.kind) {
    case FailureKind::None:
        return CliText::translate("FailureText", "no failure");
    // FileMissing, NotAPicture, NoOutput, EmptyOutput and the output and batch kinds build their
    // sentence without withDetail, so any failure.detail they carry is not shown.
    case FailureKind::FileMissing:
        return CliText::translate("FailureText", "no such file \"%1\"").arg(subject);
    case FailureKind::NotAPicture:
        return CliText::translate("FailureText", "\"%1\" is not a readable BMP or JPEG picture").arg(subject);
    case FailureKind::CannotRead:
        return withDetail(CliText::translate("FailureText", "cannot read \"%1\"").arg(subject), failure.detail);
    case FailureKind::CannotWrite:
        return withDetail(CliText::translate("FailureText", "cannot write \"%1\"").arg(subject), failure.detail);
    case FailureKind::CannotRemove:
        return withDetail(CliText::translate("FailureText", "cannot remove the working file \"%1\"").arg(subject),
                          failure.detail);
    case FailureKind::ToolMissing:
        return withDetail(CliText::translate("FailureText", "cannot start the tool \"%1\"").arg(subject),
                          failure.detail);
    case FailureKind::ToolFailed:
        return withDetail(CliText::translate("FailureText", "the tool \"%1\" failed").arg(subject), failure.detail);
    case FailureKind::NoOutput:
        // Here the subject is the file the tool was expected to write.
        return CliText::translate("FailureText", "the tool wrote no \"%1\"").arg(subject);
    case FailureKind::EmptyOutput:
        return CliText::translate("FailureText", "the tool left \"%1\" empty").arg(subject);
    case FailureKind::PictureTooLarge:
        return withDetail(CliText::translate("FailureText", "the picture \"%1\" is too large").arg(subject),
                          failure.detail);
    case FailureKind::NoLogo:
        return withDetail(
            CliText::translate("FailureText", "no MPEG-1 logo (sequence header through end code) found in \"%1\"")
                .arg(subject),
            failure.detail);
    case FailureKind::OutputMalformed:
        return withDetail(
            CliText::translate("FailureText", "the new firmware \"%1\" is not of its format").arg(subject),
            failure.detail);
    case FailureKind::ChecksumNotSet:
        return withDetail(
            CliText::translate("FailureText", "a checksum of the new firmware \"%1\" is not set").arg(subject),
            failure.detail);
    case FailureKind::ChecksumWrong:
        return withDetail(
            CliText::translate("FailureText", "a checksum of the new firmware \"%1\" is wrong").arg(subject),
            failure.detail);
    case FailureKind::LengthChanged:
        return withDetail(
            CliText::translate("FailureText", "the new firmware \"%1\" unpacks to another length than the original")
                .arg(subject),
            failure.detail);
    case FailureKind::ChangedOutsideLogo:
        return withDetail(
            CliText::translate("FailureText", "the new firmware \"%1\" differs from the original outside the logo")
                .arg(subject),
            failure.detail);
    case FailureKind::LogoDiffers:
        return withDetail(
            CliText::translate("FailureText", "the logo in the new firmware \"%1\" differs from the encoded one")
                .arg(subject),
            failure.detail);
    case FailureKind::LogoDoesNotDecode:
        return withDetail(CliText::translate("FailureText", "the logo in \"%1\" does not decode").arg(subject),
                          failure.detail);
    case FailureKind::FirmwareDamaged:
        return withDetail(CliText::translate("FailureText", "the firmware \"%1\" is damaged").arg(subject),
                          failure.detail);
    case FailureKind::DoesNotFit:
        return withDetail(CliText::translate("FailureText", "the picture \"%1\" does not fit").arg(subject),
                          failure.detail);
    case FailureKind::OutputExists:
        // The sentence names --force, the option that lets an existing output be replaced.
        return CliText::translate("FailureText", "\"%1\" exists; give --force to replace it").arg(subject);
    case FailureKind::OutputIsInput:
        return CliText::translate("FailureText", "cannot write \"%1\": the output is one of the inputs").arg(subject);
    case FailureKind::SameOutput:
        // Raised when two items of one run would write the same path.
        return CliText::translate("FailureText", "another item would write the same output \"%1\"").arg(subject);
    case FailureKind::NotStarted:
        // NotStarted and Stopped name the work's subject, a path, and never carry a detail.
        return CliText::translate("FailureText", "the work on \"%1\" did not start").arg(subject);
    case FailureKind::Stopped:
        return CliText::translate("FailureText", "the work on \"%1\" was stopped; nothing of it was kept").arg(subject);
    }
    // Reached only by a kind value outside the listed ones, such as one cast from an integer.
    return CliText::translate("FailureText", "unknown failure");
}

}  // namespace lumvo::cli
