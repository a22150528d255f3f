#!/usr/bin/env bash
# Installs what is missing, builds Quorby and starts it. Arguments go to the game.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
build=${QUORBY_BUILD_DIR:-$here/build}
QUORBY_BUILD_DIR=$build "$here/scripts/build.sh"
exec "$build/app/quorby" "$@"
