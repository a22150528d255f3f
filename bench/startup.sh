#!/usr/bin/env bash
# Start-up and idle cost of the game beside bare Qt programs (bench/bare_qt.cpp: a plain QWidget and a
# window of the same size with a menu bar), all under Xvfb at 1280x1024 (bench/desktop.py):
#   - time from process start to the first painted pixel, read from the X server, interleaved runs;
#   - resident memory after an idle wait;
#   - idle wake-ups: poll calls over 10 s on the instruction screen (strace -c attached after 2 s).
#
#   bench/startup.sh [build-folder]     (default build-bench/, built in Release if needed)
#   STARTUP_RUNS=50 IDLE_SECONDS=30 bench/startup.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${QUORBY_BENCH_BUILD_DIR:-$here/build-bench}}
runs=${STARTUP_RUNS:-30}
idle=${IDLE_SECONDS:-10}

if [ ! -x "$build/app/quorby" ] || [ ! -x "$build/bench/bench_bare_qt" ] || [ ! -x "$build/bench/first_pixel" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORBY_BENCH=ON -DQUORBY_TESTS=OFF >/dev/null
  cmake --build "$build" --parallel "$(nproc)" --target quorby bench_bare_qt first_pixel >/dev/null
fi
game=$build/app/quorby
bare=$build/bench/bench_bare_qt

work=$(mktemp -d)
display=""
for n in $(seq 120 199); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
for _ in $(seq 50); do xdpyinfo -display ":$display" >/dev/null 2>&1 && break; sleep 0.1; done

export DISPLAY=":$display" XDG_CONFIG_HOME="$work/config" HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
export QUORBY_EXIT_AFTER_FIRST_PAINT=1 QUORBY_MUTE=1
export DBUS_SESSION_BUS_ADDRESS=disabled: # no desktop's bus and no autolaunched one
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
mkdir -p "$XDG_CONFIG_HOME" "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

missed=0 # set when a figure misses its target: the script then ends with status 1, as scripts/bench.sh
if [ -z "${IDLE_ONLY:-}" ]; then
echo "== start-up to the first painted pixel: $runs interleaved runs of each program, 3 repetitions"
python3 "$here/bench/desktop.py" "$build" startup --pairs "$runs" --reps 3 || missed=1
echo "== resident memory after ${idle} s idle"
python3 "$here/bench/desktop.py" "$build" rss --pairs 3 --idle "$idle" || missed=1
fi
echo "== idle wake-ups: poll calls of all threads over ${idle} s, from 2 s after start (strace attached then)"
unset QUORBY_EXIT_AFTER_FIRST_PAINT
# Counting only while attached leaves out the start-up's own polls, whose number varies from run to run
# by more than an idle program makes.
polls() { # command... -> number of poll/ppoll calls of all its threads during the idle window
  "$@" >/dev/null 2>&1 &
  local pid=$! tids=()
  sleep 2
  for t in /proc/"$pid"/task/*; do tids+=(-p "${t##*/}"); done
  timeout -s INT "$idle" strace -c -e trace=poll,ppoll -o "$work/strace.txt" "${tids[@]}" >/dev/null 2>&1 || true
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk '$NF=="poll" || $NF=="ppoll" {n += $4} END {print n+0}' "$work/strace.txt"
}
g=$(polls "$game")
b=$(polls "$bare" --stay)
echo "quorby  $g poll calls while idle for ${idle}s"
echo "bare Qt $b poll calls while idle for ${idle}s"
echo "(target: no more idle wake-ups than bare Qt: $([ "$g" -le "$b" ] && echo met || echo MISSED))"
[ "$g" -le "$b" ] || missed=1
exit "$missed"
