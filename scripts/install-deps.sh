#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Quorby needs (those that are missing).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format-14
  qt6-base-dev qt6-base-dev-tools libgl-dev libasound2-dev alsa-utils
  fonts-liberation2
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-apps x11-utils imagemagick poppler-utils
  libxcb1-dev qt6-wayland openbox wmctrl weston
  libwayland-dev wayland-protocols qt6-base-private-dev sway kwin-wayland mutter dbus-daemon
  kwin-x11 xfwm4 fluxbox icewm
  desktop-file-utils appstream lintian dpkg-dev file groff-base man-db
  hyperfine strace valgrind
  dbus-x11 # as on every desktop: the whole-program tests must start no session bus even so
)

# The folder of this script, found without dirname, which a bare system may lack.
here=${BASH_SOURCE[0]%/*}
[ "$here" != "${BASH_SOURCE[0]}" ] || here=.
exec "$here/install-packages.sh" "${packages[@]}"
