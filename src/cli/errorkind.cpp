/*
 * Maps each engine failure kind to its fixed token through a single switch, with no state, so it
 * can be called anywhere and in any order.
 */
#include "errorkind.h"

using namespace lumvo::engine;

namespace lumvo::cli {

// The switch has no default branch, so each listed kind returns straight from its own case and
// anything else drops out to the final return.
QString errorKindToken(FailureKind kind)
{
    // Never rename a token: scripts compare them. A new kind gets a new one.
    switch (kind) {
    // None has no token, so an item that did not fail reports an empty errorKind.
    case FailureKind::None:
        return {};
    case FailureKind::FileMissing:
        return QStringLiteral("fileMissing");
    case FailureKind::NotAPicture:
        return QStringLiteral("notAPicture");
    case FailureKind::PictureTooLarge:
        return QStringLiteral("pictureTooLarge");
    case FailureKind::CannotRead:
        return QStringLiteral("cannotRead");
    case FailureKind::CannotWrite:
        return QStringLiteral("cannotWrite");
    case FailureKind::CannotRemove:
        return QStringLiteral("cannotRemove");
    case FailureKind::ToolMissing:
        return QStringLiteral("toolMissing");
    case FailureKind::ToolFailed:
        return QStringLiteral("toolFailed");
    case FailureKind::NoOutput:
        return QStringLiteral("noOutput");
    case FailureKind::EmptyOutput:
        return QStringLiteral("emptyOutput");
    case FailureKind::NoLogo:
        return QStringLiteral("noLogo");
    case FailureKind::OutputMalformed:
        return QStringLiteral("outputMalformed");
    case FailureKind::ChecksumNotSet:
        return QStringLiteral("checksumNotSet");
    case FailureKind::ChecksumWrong:
        return QStringLiteral("checksumWrong");
    case FailureKind::LengthChanged:
        return QStringLiteral("lengthChanged");
    case FailureKind::ChangedOutsideLogo:
        return QStringLiteral("changedOutsideLogo");
    case FailureKind::LogoDiffers:
        return QStringLiteral("logoDiffers");
    case FailureKind::LogoDoesNotDecode:
        return QStringLiteral("logoDoesNotDecode");
    case FailureKind::FirmwareDamaged:
        return QStringLiteral("firmwareDamaged");
    case FailureKind::DoesNotFit:
        return QStringLiteral("doesNotFit");
    case FailureKind::OutputExists:
        return QStringLiteral("outputExists");
    case FailureKind::OutputIsInput:
        return QStringLiteral("outputIsInput");
    case FailureKind::SameOutput:
        return QStringLiteral("sameOutput");
    case FailureKind::NotStarted:
        return QStringLiteral("notStarted");
    case FailureKind::Stopped:
        return QStringLiteral("stopped");
    }
    // Reached only by a value that matches none of the listed kinds, such as one cast from an
    // integer; it gets the same empty token as None.
    return {};
}

}  // namespace lumvo::cli
