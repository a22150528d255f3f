#!/usr/bin/env bash
# Start-up and idle cost of the game beside a bare Qt program (bench/bare_qt.cpp: a window of the same
# size with a menu bar), both under Xvfb at 1280x1024:
#   - time from process start to the first painted instruction screen (hyperfine, repeated runs);
#   - peak resident memory of one start;
#   - idle wake-ups: poll calls over 10 s on the instruction screen (strace -c attached after 2 s).
# The game ends after its first paint through QUORBY_EXIT_AFTER_FIRST_PAINT.
#
#   bench/startup.sh [build-folder]     (default build-bench/, built in Release if needed)
#   STARTUP_RUNS=50 IDLE_SECONDS=30 bench/startup.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${QUORBY_BENCH_BUILD_DIR:-$here/build-bench}}
runs=${STARTUP_RUNS:-30}
idle=${IDLE_SECONDS:-10}

if [ ! -x "$build/app/quorby" ] || [ ! -x "$build/bench/bench_bare_qt" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORBY_BENCH=ON -DQUORBY_TESTS=OFF >/dev/null
  cmake --build "$build" --parallel "$(nproc)" --target quorby bench_bare_qt >/dev/null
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
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
mkdir -p "$XDG_CONFIG_HOME" "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

missed=0 # set when a figure misses its target: the script then ends with status 1, as scripts/bench.sh
if [ -z "${IDLE_ONLY:-}" ]; then
echo "== start-up to first paint ($runs runs each)"
hyperfine --style basic --warmup 3 --runs "$runs" --export-json "$work/start.json" -n quorby "$game" \
  -n bare-qt "$bare" >/dev/null
python3 - "$work/start.json" <<'PY' || missed=1
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
g, b = r["quorby"]["median"], r["bare-qt"]["median"]
print(f"quorby  median {g*1e3:7.1f} ms   bare Qt median {b*1e3:7.1f} ms   ratio {g/b:5.2f}  "
      f"(target <= 1.15: {'met' if g/b <= 1.15 else 'MISSED'})")
sys.exit(0 if g/b <= 1.15 else 1)
PY

echo "== peak resident memory (median of 5 starts)"
python3 - "$game" "$bare" <<'PY' || missed=1
import os, statistics, subprocess, sys
def peak(cmd):
    vals = []
    for _ in range(5):
        p = subprocess.Popen([cmd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, _, ru = os.wait4(p.pid, 0)
        vals.append(ru.ru_maxrss / 1024.0)
    return statistics.median(vals)
g, b = peak(sys.argv[1]), peak(sys.argv[2])
print(f"quorby {g:6.1f} MiB   bare Qt {b:6.1f} MiB   difference {g-b:5.1f} MiB  "
      f"(target <= 8 MiB: {'met' if g-b <= 8 else 'MISSED'})")
sys.exit(0 if g-b <= 8 else 1)
PY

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
