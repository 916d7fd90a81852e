// Argument vectors of the tool contracts. The words and their order are those
// of the tools' command lines; ROMN is passed as a bare name on purpose (it
// resolves in the working directory D), every other file by its full path.
#include "engine/toolcontracts.h"

#include "engine/toolrunner.h"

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

ToolRun unpackFirmware(const QString& programDirectory, const QString& firmwarePath)
{
    return runToolForOutcome(programDirectory, kUnpackerTool, unpackArguments(programDirectory, firmwarePath));
}

ToolRun checksumUnpackedImage(const QString& programDirectory)
{
    return runToolForOutcome(programDirectory, kChecksumTool, checksumUnpackedArguments(programDirectory));
}

ToolRun packUnpackedImage(const QString& programDirectory)
{
    return runToolForOutcome(programDirectory, kUnpackerTool, packArguments(programDirectory));
}

ToolRun checksumPackedImage(const QString& programDirectory)
{
    return runToolForOutcome(programDirectory, kChecksumTool, checksumPackedArguments(programDirectory));
}

ToolRun runEncoder(const QString& programDirectory)
{
    return runToolForOutcome(programDirectory, kEncoderTool, encoderArguments());
}
