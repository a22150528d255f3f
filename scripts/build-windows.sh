#!/usr/bin/env bash
# Builds Quorby for Windows with mingw-w64 into build-windows/ (or $QUORBY_WINDOWS_BUILD_DIR), runs the
# Windows tests under Wine and makes the installer and the zip. Extra arguments go to cmake.
# The resource generators come from a native build ($QUORBY_HOST_BUILD_DIR, default build-windows/host).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/install-deps-windows.sh"
build=${QUORBY_WINDOWS_BUILD_DIR:-$here/build-windows}
host=${QUORBY_HOST_BUILD_DIR:-$build/host}
jobs=${QUORBY_JOBS:-$(nproc)}

if [ ! -f "$host/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$host" -G Ninja -DQUORBY_TESTS=OFF -DQUORBY_BENCH=OFF >/dev/null
fi
cmake --build "$host" --parallel "$jobs" --target quorby_icongen quorby_wavgen quorby_rcgen

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
  -DQUORBY_HOST_TOOLS="$host/QuorbyHostTools.cmake" -DQUORBY_WERROR=ON "$@" >/dev/null
cmake --build "$build" --parallel "$jobs"

# One Wine prefix for the build, made once; one wineserver for the whole test run, stopped at the end.
# Wine's own services start with the first program and inherit its output; started here, with their
# output discarded, they never keep a test's output pipe open after the test has ended.
export WINEPREFIX="$build/wine" WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
if [ ! -d "$WINEPREFIX/drive_c/windows/system32" ]; then
  echo "Making the Wine prefix $WINEPREFIX"
fi
# Without a display wineboot reports the missing 32-bit part and fails, yet makes the 64-bit prefix.
DISPLAY='' wineboot -i </dev/null >/dev/null 2>&1 || true
if [ ! -d "$WINEPREFIX/drive_c/windows/system32" ]; then
  echo "wineboot could not make the Wine prefix $WINEPREFIX" >&2
  exit 1
fi

cd "$build"
# Each test program runs through tests/win32/wine-start.sh, which starts it once more only when Wine
# failed to start it at all; a test that fails after it started is never run again.
ctest --output-on-failure --parallel "$jobs" --timeout 900
