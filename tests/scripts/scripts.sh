#!/usr/bin/env bash
# The developer scripts, each case against stand-ins where the real tool would change the machine.
# Usage: scripts.sh SOURCE_FOLDER
set -uo pipefail
src=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# run.sh builds the game's target alone and passes its arguments to the game. cmake is a stand-in that
# logs its arguments, and the built game one that logs its own.
fake=$work/fake-cmake
build=$work/run-build
mkdir -p "$fake" "$build/app"
cat >"$fake/cmake" <<EOS
#!/bin/sh
echo "\$*" >>"$work/cmake.log"
EOS
cat >"$build/app/quorby" <<EOS
#!/bin/sh
echo "\$*" >"$work/game.log"
EOS
chmod +x "$fake/cmake" "$build/app/quorby"
if ! PATH="$fake:$PATH" QUORBY_BUILD_DIR="$build" "$src/scripts/run.sh" --version "two words" >"$work/out" 2>&1; then
  fail "run.sh failed: $(head -5 "$work/out")"
elif ! grep -q -- "^--build $build .*--target quorby\$" "$work/cmake.log"; then
  fail "run.sh: the build is not of the quorby target alone: $(cat "$work/cmake.log")"
elif [ "$(cat "$work/game.log" 2>/dev/null)" != "--version two words" ]; then
  fail "run.sh: the game's arguments: $(cat "$work/game.log" 2>/dev/null)"
else
  echo "ok: run.sh builds the game alone"
fi

# install-deps.sh as a user without root and without sudo, with a package missing: it says what to
# run as root, installs nothing and fails. Only the tools it needs are on PATH, and id, dpkg-query and
# apt-get are stand-ins.
bin=$work/no-sudo
mkdir -p "$bin"
for tool in bash env grep cat; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
printf '#!%s\necho 1000\n' "$(command -v sh)" >"$bin/id"
printf '#!%s\nexit 1\n' "$(command -v sh)" >"$bin/dpkg-query"
printf '#!%s\necho "$*" >>"%s"\n' "$(command -v sh)" "$work/apt.log" >"$bin/apt-get"
chmod +x "$bin/id" "$bin/dpkg-query" "$bin/apt-get"
PATH="$bin" "$bin/bash" "$src/scripts/install-deps.sh" >"$work/out" 2>"$work/err"
status=$?
if [ "$status" -ne 1 ]; then
  fail "install-deps.sh without sudo: status $status, expected 1: $(head -3 "$work/err")"
elif ! grep -q "as root, run" "$work/err" || ! grep -q "apt-get install -y .*cmake" "$work/err"; then
  fail "install-deps.sh without sudo does not say what to run as root: $(cat "$work/err")"
elif [ -e "$work/apt.log" ]; then
  fail "install-deps.sh without sudo ran apt-get"
else
  echo "ok: install-deps.sh without sudo says what to run as root"
fi

# A Release configuration compiles at -O2, as the build says, not at CMake's default -O3.
rel=$work/release
if cmake -S "$src" -B "$rel" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORBY_TESTS=OFF -DQUORBY_BENCH=OFF \
  >"$work/out" 2>&1; then
  line=$(grep -B1 '"file": ".*/app/main\.cpp"' "$rel/compile_commands.json" | grep '"command"')
  if [ -z "$line" ]; then
    fail "Release: no compile line for app/main.cpp"
  elif ! grep -q -- ' -O2 ' <<<"$line" || grep -q -- '-O3' <<<"$line"; then
    fail "Release: the compile line is not at -O2: $line"
  else
    echo "ok: Release compiles at -O2"
  fi
else
  fail "Release configuration failed: $(tail -5 "$work/out")"
fi

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed" >&2; exit 1; }
echo "all script cases passed"
