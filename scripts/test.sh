#!/usr/bin/env bash
# Installs what is missing, builds Quorby with warnings as errors and runs every test.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
build=${QUORBY_BUILD_DIR:-$here/build}
QUORBY_BUILD_DIR=$build "$here/scripts/build.sh" -DQUORBY_WERROR=ON "$@"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
