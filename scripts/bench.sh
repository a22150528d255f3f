#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them, printing each figure beside its floor as a ratio: the
# whole path on the shown view widget beside a bare widget's full repaint (Path/), the drawing alone
# beside one fill of the client image, the layout and the deal beside the least work. Then the real
# program under Xvfb at 1280x1024 (bench/desktop.py), each figure beside the least Qt itself costs for
# the same visible work, run interleaved: CPU and X server CPU per tick beside a window that erases
# seven numbers and draws seven new ones every 4 s, repainting only those cells (bench/floor_tick.cpp);
# start-up to the first pixel and memory after an idle wait beside a main window with a File and a Help
# menu that paints a page of text once (bench/floor_first_screen.cpp).
#
#   scripts/bench.sh                 every benchmark, 5 repetitions, medians
#   scripts/bench.sh Repaint/Board   only the benchmarks matching the filter (plus their floors)
#   BENCH_REPETITIONS=1 scripts/bench.sh
#   BENCH_DESKTOP=0 scripts/bench.sh     without the Xvfb figures (they take about 8 minutes)
#   BENCH_WIDE=1 scripts/bench.sh        also the tick at 1920x1080 and 3840x2160 on 2 cores
#   BENCH_WINE=1 scripts/bench.sh        also quorby.exe under Wine beside a bare Win32 program (bench/wine.py)
#
# Build folder: build-bench/ (or $QUORBY_BENCH_BUILD_DIR). Exit status 1 when a goal is missed.
# The idle wake-ups are bench/startup.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORBY_BENCH_BUILD_DIR:-$here/build-bench}
reps=${BENCH_REPETITIONS:-5}
filter=${1:-.}

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORBY_BENCH=ON -DQUORBY_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target bench_core bench_screens quorby bench_bare_qt \
  bench_floor_tick bench_floor_first_screen first_pixel >/dev/null

out="$build/bench-results"
mkdir -p "$out"
if [ "$filter" != "." ]; then
  filter="($filter)|Floor/"
fi
common=(--benchmark_filter="$filter" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true
        --benchmark_min_time=0.2)
"$build/bench/bench_core" "${common[@]}" --benchmark_out="$out/core.json" --benchmark_out_format=json
QT_QPA_PLATFORM=offscreen QUORBY_MUTE=1 "$build/bench/bench_screens" "${common[@]}" \
  --benchmark_out="$out/screens.json" --benchmark_out_format=json
echo
missed=0
python3 "$here/bench/ratios.py" "$out/core.json" "$out/screens.json" || missed=1
if [ "${BENCH_DESKTOP:-1}" != 0 ] && [ "$filter" = "." ]; then
  echo
  echo "== the real program under Xvfb at 1280x1024"
  python3 "$here/bench/desktop.py" "$build" tick --pairs 3 || missed=1
  python3 "$here/bench/desktop.py" "$build" startup --pairs 30 --reps 3 || missed=1
  python3 "$here/bench/desktop.py" "$build" rss --pairs 3 || missed=1
  if [ -n "${BENCH_WIDE:-}" ]; then
    for size in 1920x1080 3840x2160; do
      echo "== the tick at $size on 2 cores"
      taskset -c 0,1 python3 "$here/bench/desktop.py" "$build" tick --pairs 3 --screen "$size" || missed=1
    done
  fi
fi
# The Windows program under Wine beside the bare Win32 anchor, with BENCH_WINE=1 and a Windows build
# (scripts/build-windows.sh; $QUORBY_WINDOWS_BUILD_DIR, default build-windows/).
if [ -n "${BENCH_WINE:-}" ] && [ "$filter" = "." ]; then
  windows=${QUORBY_WINDOWS_BUILD_DIR:-$here/build-windows}
  echo
  echo "== quorby.exe under Wine in Xvfb at 1280x1024"
  python3 "$here/bench/wine.py" "$windows" "$build" tick --pairs 3 --goal 1.25 || missed=1
  python3 "$here/bench/wine.py" "$windows" "$build" startup --pairs 20 --goal 1.15 || missed=1
fi
exit "$missed"
