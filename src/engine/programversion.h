// The program's version and the titles that carry it. LUMVO_VERSION is
// CMake's project version, given to every target by the build, so the
// window, lumvo-cli and the C arrays always name the version that was built.
#pragma once

#ifndef LUMVO_VERSION
#error "LUMVO_VERSION is set by the build from the project's version"
#endif

namespace lumvo::engine {

inline constexpr char kProgramVersion[] = "v" LUMVO_VERSION;                   // "v5.0"
inline constexpr char kProgramName[] = "Lumvo v" LUMVO_VERSION;                // the window's title
inline constexpr char kProgramTitle[] = "Lumvo v" LUMVO_VERSION " for 8202L";  // the message boxes' title

}  // namespace lumvo::engine
