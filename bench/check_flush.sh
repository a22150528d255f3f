#!/usr/bin/env bash
# Checks on the real window that a tick shows all it drew: under Xvfb, a screenshot a moment after each
# of a few ticks of a round is compared, pixel for pixel within 2 levels, with one taken after the window
# was unmapped and mapped again, which shows the whole backing store without a repaint; and, for the
# record, with one after Ctrl+N has repainted the whole view.
#
#   bench/check_flush.sh GAME [WxH] [QT_SCALE_FACTOR]
set -euo pipefail
game=$(realpath "$1")
screen=${2:-1280x1024}
scale=${3:-1}
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${screen}x24" -noreset -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
game_pid=""
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; fi
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$work/display")" HOME="$work" XDG_CONFIG_HOME="$work/config" QUORBY_MUTE=1
export XDG_RUNTIME_DIR="$work/run" QT_SCALE_FACTOR="$scale" QUORBY_TEST_TIME=1700000000
export DBUS_SESSION_BUS_ADDRESS=disabled: # no desktop's bus and no autolaunched one
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$game" >/dev/null 2>&1 </dev/null &
game_pid=$!
window=""
for _ in $(seq 600); do
  window=$(xdotool search --onlyvisible --pid "$game_pid" --name . 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "no window"; exit 1; }
sleep 1
shot() { xwd -root -silent >"$1.xwd"; } # converted later, so that shots follow each other quickly
xdotool key --window "$window" space
failures=0
for n in 1 2 3; do
  sleep 4 # one tick later, about halfway into a showing
  shot "$work/tick$n.png"
  xdotool windowunmap --sync "$window" windowmap --sync "$window"
  sleep 0.2
  shot "$work/exposed$n.png"
  xdotool key --window "$window" ctrl+n
  sleep 0.3
  shot "$work/repaint$n.png"
  for f in tick exposed repaint; do convert "xwd:$work/$f$n.png.xwd" "$work/$f$n.png"; done
  diff=$(compare -metric AE -fuzz 1% "$work/tick$n.png" "$work/exposed$n.png" null: 2>&1 || true)
  again=$(compare -metric AE -fuzz 1% "$work/tick$n.png" "$work/repaint$n.png" null: 2>&1 || true)
  echo "tick $n: $diff pixels differ from the whole backing store, $again from a full repaint"
  [ "$diff" = "0" ] || failures=$((failures + 1))
  [ -n "${KEEP_SHOTS:-}" ] && cp "$work/tick$n.png" "$work/exposed$n.png" "$work/repaint$n.png" "$KEEP_SHOTS/"
done
[ "$failures" -eq 0 ]
