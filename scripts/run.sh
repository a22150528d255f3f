#!/usr/bin/env bash
# Installs what is missing, builds the game program alone (with what it is made from, but none of the
# tests, benchmarks or developer tools) and starts it. Arguments go to the game.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
build=${QUORBY_BUILD_DIR:-$here/build}
QUORBY_BUILD_DIR=$build QUORBY_BUILD_TARGET=quorby "$here/scripts/build.sh"
exec "$build/app/quorby" "$@"
