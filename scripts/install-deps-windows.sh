#!/usr/bin/env bash
# Installs every Debian package the Windows build and its tests need: the mingw-w64 cross compiler, Wine,
# NSIS, GoogleTest's sources, and Ghostscript and poppler, which read the test printer's jobs back.
set -euo pipefail

packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  wine wine64 nsis googletest fonts-liberation2 xvfb xdotool x11-apps imagemagick
  ghostscript poppler-utils
)

# The folder of this script, found without dirname, which a bare system may lack.
here=${BASH_SOURCE[0]%/*}
[ "$here" != "${BASH_SOURCE[0]}" ] || here=.
exec "$here/install-packages.sh" "${packages[@]}"
