# Building the web site with Debian's emscripten: its own toolchain file, with node as the emulator that
# runs the test programs. emscripten 3.1.6's loader breaks on node 20's global fetch, and the toolchain
# file's default emulator flag is one node 20 rejects, so the emulator is set here first. emcc loads
# acorn from Debian's node modules when it optimises, so the compiler and the linker see NODE_PATH.
find_program(QUORBY_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUORBY_NODE};--no-experimental-fetch;--stack-size=8192)
set(QUORBY_EMCC_ENV env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_COMPILER_LAUNCHER ${QUORBY_EMCC_ENV})
set(CMAKE_CXX_COMPILER_LAUNCHER ${QUORBY_EMCC_ENV})
set(CMAKE_C_LINKER_LAUNCHER ${QUORBY_EMCC_ENV})
set(CMAKE_CXX_LINKER_LAUNCHER ${QUORBY_EMCC_ENV})
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
