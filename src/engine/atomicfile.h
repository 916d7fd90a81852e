// Writing a whole file so that readers see either the old content or the new
// one, never a half-written file.
#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes to path through a temporary file that is renamed into place
// (QSaveFile). Returns false on any failure; an earlier file stays whole.
bool writeFileAtomically(const QString& path, const QByteArray& bytes);
