// Words for each file fault; the OS error, when there is one, follows in
// brackets so a message stays one line.
#include "fileio/fileproblem.h"

namespace lumvo::fileio {

namespace {

// Maps each fault to fixed words; only LargerThanCap takes a value from the problem, its cap.
std::string faultWords(const FileProblem& problem)
{
    switch (problem.fault) {
    case FileFault::CannotOpen:
        return "cannot open";
    case FileFault::NotRegularFile:
        return "not a regular file";
    case FileFault::LargerThanCap:
        // A cap of 4096 gives "larger than the 4096-byte limit".
        return "larger than the " + std::to_string(problem.cap) + "-byte limit";
    case FileFault::ReadError:
        return "cannot read";
    case FileFault::OutputNotRegularFile:
        return "the output is not a regular file (a device, folder or FIFO is never replaced)";
    case FileFault::OutputIsInput:
        return "the output is one of the inputs";
    case FileFault::CannotInspectOutput:
        return "cannot inspect the output";
    case FileFault::CannotCreateTemporary:
        return "cannot create a temporary file beside the output";
    case FileFault::WriteError:
        return "cannot write";
    case FileFault::CannotReplaceOutput:
        return "cannot replace the output";
    case FileFault::CannotRemoveOutput:
        return "cannot remove the earlier output";
    case FileFault::OutputExists:
        return "the output exists";
    }
    // Reached only for a value outside the listed faults, since every listed case returns.
    return "file error";
}

}  // namespace

std::string describeFault(const FileProblem& problem)
{
    std::string text = faultWords(problem);
    // A CannotOpen problem with osError "No such file or directory" becomes "cannot open (No such
    // file or directory)"; with an empty osError the words stand alone.
    if (!problem.osError.empty())
        text += " (" + problem.osError + ")";
    return text;
}

std::string describeProblem(const FileProblem& problem)
{
    // The path is printed in its native string form, ahead of the fault words.
    return problem.path.string() + ": " + describeFault(problem);
}

}  // namespace lumvo::fileio
