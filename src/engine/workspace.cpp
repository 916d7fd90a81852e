/*
 * Resolves a tool's file name to its path inside the workspace's tool folder.
 */
#include "engine/workspace.h"

#include "engine/programfiles.h"

namespace lumvo::engine {

QString Workspace::toolPath(const QString& toolFileName) const
{
    return programFile(tools(), toolFileName);
}

}  // namespace lumvo::engine
