#include "engine/workspace.h"

#include "engine/programfiles.h"

QString Workspace::toolPath(const QString& toolFileName) const
{
    return programFile(tools(), toolFileName);
}
