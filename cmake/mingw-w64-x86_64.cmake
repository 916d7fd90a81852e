# Cross-compiles the Qt-free parts (codec, firmware library, file library and
# the three tools) for 64-bit Windows with Debian's MinGW-w64 (posix threads,
# for std::thread), and runs the built programs under Wine.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DLUMVO_GUI=OFF ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LUMVO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LUMVO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LUMVO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${LUMVO_MINGW_TRIPLET}-windres)

# Libraries (zlib from libz-mingw-w64-dev) come from the MinGW sysroot only;
# programs the build runs come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${LUMVO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Self-contained executables: no libstdc++, libgcc or winpthread DLLs to ship
# beside them (or to find under Wine).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# zlib linked in, so the tools need no zlib1.dll beside them.
set(ZLIB_USE_STATIC_LIBS ON)

set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# GCC 12 reports a false -Wrestrict inside libstdc++'s string concatenation
# at -O2 (GCC bug 105329); it says nothing about our code.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
