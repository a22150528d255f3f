#!/usr/bin/env bash
# Installs what the web build and its tests need: emscripten, node and npm, Chromium and Firefox,
# fonttools (with brotli, for the shipped face's woff2 subset), poppler (the printed page read back), and
# puppeteer-core from npm into tests/web/node_modules, without a browser download: the tests drive the
# system's browsers.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
packages=(emscripten nodejs chromium firefox-esr fonttools python3-brotli poppler-utils googletest fonts-liberation2)
# npm comes with nodejs where it is NodeSource's; Debian's own nodejs needs its npm package.
command -v npm >/dev/null || packages+=(npm)
"$here/scripts/install-packages.sh" "${packages[@]}"
if [ ! -f "$here/tests/web/node_modules/puppeteer-core/package.json" ]; then
  echo "Installing puppeteer-core into tests/web/node_modules"
  (cd "$here/tests/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
