#!/usr/bin/env bash
# Serves the built web site (build-web/site, or $QUORBY_WEB_BUILD_DIR/site) on localhost and prints its
# address. The port is $QUORBY_WEB_PORT, or a free one. Stop it with Ctrl+C.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
site=${QUORBY_WEB_BUILD_DIR:-$here/build-web}/site
if [ ! -f "$site/index.html" ]; then
  echo "No site in $site: build it first with scripts/build-web.sh" >&2
  exit 1
fi
exec node "$here/tools/web/serve.mjs" "$site" "${QUORBY_WEB_PORT:-0}"
