#include "engine/tooldirectory.h"

#include "engine/programfiles.h"

namespace {

QString& configuredToolDirectory()
{
    static QString directory;
    return directory;
}

}  // namespace

void setToolDirectory(const QString& directory)
{
    configuredToolDirectory() = directory;
}

QString toolDirectory()
{
    return configuredToolDirectory();
}

QString toolPath(const QString& programDirectory, const QString& toolFileName)
{
    const QString& tools = configuredToolDirectory();
    return programFile(tools.isEmpty() ? programDirectory : tools, toolFileName);
}
