// The bytes of a QByteArray as the Qt-free libraries read them.
#pragma once

#include "firmware/containerheader.h"

#include <QByteArray>

#include <cstdint>

namespace lumvo::engine {

inline lumvo::firmware::ByteView byteViewOf(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

}  // namespace lumvo::engine
