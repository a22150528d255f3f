#!/usr/bin/env bash
# Configures and builds Quorby into build/ (or $QUORBY_BUILD_DIR). Extra arguments go to cmake.
# QUORBY_BUILD_TARGET names the one target to build (and what it needs); by default everything.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORBY_BUILD_DIR:-$here/build}
cmake -S "$here" -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)" ${QUORBY_BUILD_TARGET:+--target "$QUORBY_BUILD_TARGET"}
