// Why a step failed, as data: what kind of failure, what it concerns (a path
// or a tool) and the system's or the tool's own words. Engine and jobs carry
// it up to a front end, which alone chooses the words the user reads.
#pragma once

#include <QString>

namespace lumvo::engine {

enum class FailureKind {
    None,
    FileMissing,      // subject: the path that does not exist
    NotAPicture,      // subject: a file that is not a readable BMP or JPEG picture
    PictureTooLarge,  // subject: a picture with more pixels than the converter decodes; detail: "W × H"
    CannotRead,       // subject: the path; detail: the system's reason
    CannotWrite,      // subject: the path; detail: the system's reason
    CannotRemove,     // subject: a working file left by an earlier run
    ToolMissing,      // subject: the tool's file name; detail: why it could not be started
    ToolFailed,       // subject: the tool's file name; detail: its last message line or exit code
    NoOutput,         // subject: the file a tool should have written
    EmptyOutput,      // subject: a file that a tool left empty
    NoLogo,           // subject: the firmware without an MPEG-1 sequence
    // A rebuilt firmware that failed its verification; subject: the packed image.
    OutputMalformed,     // not of the firmware's format, or it does not read; detail: what is wrong
    ChecksumNotSet,      // detail: the offset of the checksum field left unset
    ChecksumWrong,       // detail: which checksum does not hold
    LengthChanged,       // unpacked again, its length differs; detail: "new / original" in bytes
    ChangedOutsideLogo,  // unpacked again, a byte outside the logo differs; detail: its offset
    LogoDiffers,         // a place holds other bytes than the new logo; detail: the place or the byte's offset
    // subject: the firmware or packed image; detail: the place (if any) and the decoder's reason
    LogoDoesNotDecode,
    FirmwareDamaged,  // subject: a firmware whose checksums or layout do not hold; detail: which
    DoesNotFit,       // subject: the picture; detail: the room in bytes
    // An output refused before it is written; subject: the output's path.
    OutputExists,   // its name is taken and replacing was not asked for
    OutputIsInput,  // it names one of the inputs (also through a link or another spelling)
    SameOutput,     // another item of the same run would write it too
    NotStarted,     // subject: the item; the job ended before it worked on the item
    Stopped,        // subject: the item or tool; a stop was requested while it was worked on; nothing of it was kept
};

// The last kind, for code that visits every kind.
inline constexpr FailureKind kLastFailureKind = FailureKind::Stopped;

struct Failure {
    FailureKind kind = FailureKind::None;
    QString subject;
    QString detail;

    bool failed() const { return kind != FailureKind::None; }
    explicit operator bool() const { return failed(); }
};

}  // namespace lumvo::engine
