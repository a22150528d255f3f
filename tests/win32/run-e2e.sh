#!/usr/bin/env bash
# Runs the whole-program tests of the Windows build: an X server of its own (Xvfb, on a display it picks
# itself) at the screen size given, a fresh Wine prefix in a temporary folder, sound into a file there,
# and the test program under Wine on that display. Stops what it started by process id and removes the folder.
# Usage: run-e2e.sh WIDTHxHEIGHT E2E.EXE [gtest arguments...]
set -euo pipefail
size=$1
program=$2
shift 2
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  WINEPREFIX="$work/wine" wineserver -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb writes the display it chose to the descriptor; wait for it with a generous deadline.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
deadline=$((SECONDS + 120))
until [ -s "$work/display" ]; do
  if ! kill -0 "$xvfb_pid" 2>/dev/null || [ $SECONDS -ge $deadline ]; then
    echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    exit 1
  fi
  sleep 0.2
done
export DISPLAY=":$(tr -d '\n' <"$work/display")"
export WINEPREFIX="$work/wine" WINEDEBUG=-all
# The cues go through ALSA's default device into a file, which the tests compare with the cues played;
# every cue opens the device anew, so each one is appended through a pipe.
: >"$work/cues.raw"
cat >"$work/asound.conf" <<CONF
pcm.!default { type file slave.pcm { type null } file "|cat >>'$work/cues.raw'" format "raw" }
CONF
export ALSA_CONFIG_PATH="$work/asound.conf" QUORBY_CUE_CAPTURE="Z:$work/cues.raw"
# Print jobs of the test printer land here (the tests install the printer themselves).
mkdir -p "$work/print"
export QUORBY_PRINT_DIR="$work/print"
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i </dev/null >/dev/null 2>&1 || true
wine "$program" "$@"
