#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer on) and runs
# each for a while, starting from its seed corpus in fuzz/corpus/<name>/.
#
#   scripts/fuzz.sh              every target for 60 s
#   scripts/fuzz.sh 45           every target for 45 s (what CI runs)
#   scripts/fuzz.sh 3600 view    one target for an hour (a longer run is the same command)
#
# Build folder: build-fuzz/ (or $QUORBY_FUZZ_BUILD_DIR). The growing corpus stays in <build>/corpus/<name>
# between runs; a crash leaves its input in <build>/artifacts/ and makes the script fail. Replay one with
#   <build>/fuzz/fuzz_<name> <build>/artifacts/crash-...
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORBY_FUZZ_BUILD_DIR:-$here/build-fuzz}
seconds=${1:-60}
shift || true

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DQUORBY_FUZZ=ON -DQUORBY_SANITIZE=ON -DQUORBY_WERROR=ON -DQUORBY_TESTS=OFF -DQUORBY_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target quorby_fuzz

if [ $# -gt 0 ]; then
  names=("$@")
else
  names=()
  for src in "$here"/fuzz/fuzz_*.cpp; do
    n=$(basename "$src" .cpp)
    names+=("${n#fuzz_}")
  done
fi

mkdir -p "$build/artifacts"
status=0
for name in "${names[@]}"; do
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "$here/fuzz/corpus/$name" ] && seeds=("$here/fuzz/corpus/$name")
  echo "== fuzz_$name for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
      "$build/fuzz/fuzz_$name" "$corpus" "${seeds[@]}" -max_total_time="$seconds" -timeout=10 \
      -max_len=2048 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/artifacts/" \
      >"$build/fuzz_$name.log" 2>&1; then
    echo "fuzz_$name FAILED; see $build/fuzz_$name.log" >&2
    tail -40 "$build/fuzz_$name.log" >&2
    status=1
  else
    grep -E '^stat::number_of_executed_units|^Done' "$build/fuzz_$name.log" || true
  fi
done
exit $status
