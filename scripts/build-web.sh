#!/usr/bin/env bash
# Builds Quorby's web site with emscripten into build-web/ (or $QUORBY_WEB_BUILD_DIR) and runs every web
# test: the portable test programs under node and the whole site in headless Chromium. Installs what is
# missing first (Debian packages, and puppeteer-core from npm without a browser of its own). The resource
# generators come from a native build ($QUORBY_HOST_BUILD_DIR, default build-web/host). Extra arguments
# go to cmake.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/install-deps-web.sh"
build=${QUORBY_WEB_BUILD_DIR:-$here/build-web}
host=${QUORBY_HOST_BUILD_DIR:-$build/host}
jobs=${QUORBY_JOBS:-$(nproc)}

if [ ! -f "$host/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$host" -G Ninja -DQUORBY_TESTS=OFF -DQUORBY_BENCH=OFF >/dev/null
fi
cmake --build "$host" --parallel "$jobs" --target quorby_icongen quorby_wavgen quorby_rcgen

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/cmake/emscripten.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DQUORBY_HOST_TOOLS="$host/QuorbyHostTools.cmake" -DQUORBY_WERROR=ON "$@" >/dev/null
cmake --build "$build" --parallel "$jobs"

cd "$build"
ctest --output-on-failure --parallel "$jobs" --timeout 900
