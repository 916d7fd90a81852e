// Argument vectors of the tool contracts. The words and their order are those
// of the tools' command lines; ROMN is passed as a bare name on purpose (it
// resolves in the working directory D), every other file by its full path.
#include "engine/toolcontracts.h"

#include "engine/toolrunner.h"

namespace lumvo::engine {

QStringList unpackArguments(const QString& programDirectory, const QString& firmwarePath)
{
    return {kContainerHeaderLength, firmwarePath, programFile(programDirectory, kUnpackedWorkFile)};
}

QStringList checksumUnpackedArguments(const QString& programDirectory)
{
    return {programFile(programDirectory, kNewImageFile), kUnpackedChecksumOffset};
}

QStringList packArguments(const QString& programDirectory)
{
    return {kContainerHeaderLength, kNewImageFile, programFile(programDirectory, kPackedImageFile)};
}

QStringList checksumPackedArguments(const QString& programDirectory)
{
    return {programFile(programDirectory, kPackedImageFile), kPackedChecksumOffset};
}

QStringList encoderArguments()
{
    return {kParameterFile};
}

ToolRun unpackFirmware(const Workspace& workspace, const QString& firmwarePath)
{
    return runToolForOutcome(workspace, kUnpackerTool, unpackArguments(workspace.folder, firmwarePath));
}

ToolRun checksumUnpackedImage(const Workspace& workspace)
{
    return runToolForOutcome(workspace, kChecksumTool, checksumUnpackedArguments(workspace.folder));
}

ToolRun packUnpackedImage(const Workspace& workspace)
{
    return runToolForOutcome(workspace, kUnpackerTool, packArguments(workspace.folder));
}

ToolRun checksumPackedImage(const Workspace& workspace)
{
    return runToolForOutcome(workspace, kChecksumTool, checksumPackedArguments(workspace.folder));
}

ToolRun runEncoder(const Workspace& workspace)
{
    return runToolForOutcome(workspace, kEncoderTool, encoderArguments());
}

}  // namespace lumvo::engine
