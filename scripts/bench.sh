#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them, printing each figure beside its floor (a single fill
# of the whole client image for the screens; the least work for the layout and the deal) as a ratio.
#
#   scripts/bench.sh                 every benchmark, 5 repetitions, medians
#   scripts/bench.sh Repaint/Board   only the benchmarks matching the filter (plus their floors)
#   BENCH_REPETITIONS=1 scripts/bench.sh
#
# Build folder: build-bench/ (or $QUORBY_BENCH_BUILD_DIR). Exit status 1 when a target ratio is missed.
# The start-up and idle figures are bench/startup.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORBY_BENCH_BUILD_DIR:-$here/build-bench}
reps=${BENCH_REPETITIONS:-5}
filter=${1:-.}

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORBY_BENCH=ON -DQUORBY_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target bench_core bench_screens >/dev/null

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
python3 "$here/bench/ratios.py" "$out/core.json" "$out/screens.json"
