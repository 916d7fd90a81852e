// Why a step failed, as data: what kind of failure, what it concerns (a path
// or a tool) and the system's or the tool's own words. Engine and jobs carry
// it up to a front end, which alone chooses the words the user reads.
#pragma once

#include <QString>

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
};

struct Failure {
    FailureKind kind = FailureKind::None;
    QString subject;
    QString detail;

    bool failed() const { return kind != FailureKind::None; }
    explicit operator bool() const { return failed(); }
};
