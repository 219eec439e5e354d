# Cross build of the Qt-free layers and their tests as Windows programs with Debian's
# MinGW-w64 (POSIX threads, so std::thread and std::mutex work), linked statically so a test
# program needs no DLL beside it. The tests run under Wine through tools/wine-run.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(OXR_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${OXR_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OXR_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${OXR_MINGW_TRIPLE}-windres)

# Libraries and headers of the target only; programs (cmake, the emulator) of the build host.
set(CMAKE_FIND_ROOT_PATH /usr/${OXR_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test programs run under Wine, with a Wine prefix of their own inside the build folder.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run
                                  ${CMAKE_BINARY_DIR}/wineprefix)
