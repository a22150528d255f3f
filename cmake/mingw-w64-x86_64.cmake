# Cross-building for 64-bit Windows with Debian's mingw-w64 (the posix thread model, for std::thread).
# Test programs run under Wine through CTest.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUORBY_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUORBY_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUORBY_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QUORBY_MINGW_TRIPLET}-windres)

# Headers and libraries only from the mingw sysroot; programs (generators, windres) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${QUORBY_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(QUORBY_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUORBY_WINE})

# One quorby.exe that needs only the system's DLLs: the C++ runtime and winpthreads linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
