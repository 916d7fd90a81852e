// The test images' bytes as Qt holds them, for the suites that hand them to
// lumvo-cli and the window and read their outputs back. Two one-line copies:
// inline, so the Qt-free support library stays free of Qt.
#pragma once

#include "family8202generator.h"

#include <QByteArray>

namespace lumvo::firmware::testing {

inline QByteArray toQt(const ImageBytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

inline ImageBytes fromQt(const QByteArray& bytes)
{
    return ImageBytes(bytes.begin(), bytes.end());
}

}  // namespace lumvo::firmware::testing
