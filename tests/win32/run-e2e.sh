#!/usr/bin/env bash
# Runs the whole-program tests of the Windows build: an X server of its own (Xvfb, on a display it picks
# itself) at the screen size given, a fresh Wine prefix in a temporary folder, sound into a file there,
# and the test program under Wine on that display. Stops what it started by process id and removes the folder.
# With QUORBY_E2E_WM=openbox the display has that window manager; with QUORBY_E2E_DPI=<n> the prefix's
# screen has n dots per inch (96 by default).
# Usage: run-e2e.sh WIDTHxHEIGHT E2E.EXE [gtest arguments...]
set -euo pipefail
size=$1
program=$2
shift 2
work=$(mktemp -d)
. "$(dirname "$0")/../support/xvfb.sh"
wm_pid=
cleanup() {
  WINEPREFIX="$work/wine" wineserver -k 2>/dev/null || true
  [ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null || true
  while read -r pid; do kill "$pid" 2>/dev/null || true; done <"$work/sinks" 2>/dev/null || true
  stop_xvfbs || true
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "${size}x24"
export DISPLAY="$display"
if [ "${QUORBY_E2E_WM:-}" = openbox ]; then
  require_tools openbox xprop
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  # The window manager is there once it has named itself on the root window.
  for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
fi
export WINEPREFIX="$work/wine" WINEDEBUG=-all
# The cues go through ALSA's default device into a file, which the tests compare with the cues played;
# every cue opens the device anew, so each one is appended through a pipe. With QUORBY_E2E_STALL=1 the
# device stalls instead: its pipe leads to a program that never reads, so a cue gets stuck once the
# pipe is full. Each such reader notes its process id, to be stopped at the end.
sink="|cat >>'$work/cues.raw'"
if [ "${QUORBY_E2E_STALL:-}" = 1 ]; then
  sink="|echo \$\$ >>'$work/sinks'; exec sleep 100000"
  export QUORBY_SOUND_STALLED=1
else
  # A loaded machine can starve Wine's audio for more than a second; the tests that compare the cues
  # byte for byte must not see a working device's cue given up on.
  export QUORBY_STALL_MARGIN_MS=60000
  # QUORBY_E2E_CUES=0: the cues still play, but the tests do not compare them (runs about the screen).
  [ "${QUORBY_E2E_CUES:-1}" = 0 ] || export QUORBY_CUE_CAPTURE="Z:$work/cues.raw"
fi
: >"$work/cues.raw"
: >"$work/sinks"
cat >"$work/asound.conf" <<CONF
pcm.!default { type file slave.pcm { type null } file "$sink" format "raw" }
CONF
export ALSA_CONFIG_PATH="$work/asound.conf"
# Print jobs of the test printer land here (the tests install the printer themselves).
mkdir -p "$work/print"
export QUORBY_PRINT_DIR="$work/print"
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i </dev/null >/dev/null 2>&1 || true
# Wine takes the DPI from the configuration's key; the user's key is where Windows keeps it.
if [ -n "${QUORBY_E2E_DPI:-}" ]; then
  for key in 'HKCC\Software\Fonts' 'HKCU\Control Panel\Desktop'; do
    wine reg add "$key" /v LogPixels /t REG_DWORD /d "$QUORBY_E2E_DPI" /f </dev/null >/dev/null 2>&1
  done
  # The desktop process read the old value at its start: a fresh session reads the new one.
  wineserver -k
  wineserver -w
  wineserver -p
fi
"$(dirname "$0")/wine-start.sh" wine "$program" "$@"
