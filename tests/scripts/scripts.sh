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

# install-packages.sh while another program holds the package lock. apt-get is a stand-in that refuses
# with apt's own message for as many calls as the file "held" says, then succeeds; id says root.
lockbin=$work/lock-bin
mkdir -p "$lockbin"
printf '#!%s\necho 0\n' "$(command -v sh)" >"$lockbin/id"
printf '#!%s\nexit 1\n' "$(command -v sh)" >"$lockbin/dpkg-query"
cat >"$lockbin/apt-get" <<EOS
#!$(command -v sh)
echo "\$*" >>"$work/lock-apt.log"
held=\$(cat "$work/held")
if [ "\$held" -gt 0 ]; then
  echo \$((held - 1)) >"$work/held"
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)" >&2
  echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
  exit 100
fi
case "\$*" in *" broken") echo "E: Unable to locate package broken" >&2; exit 100 ;; esac
EOS
chmod +x "$lockbin/id" "$lockbin/dpkg-query" "$lockbin/apt-get"
# lock_case HELD WAIT PACKAGE: runs the installer with the lock held for HELD calls and WAIT seconds of
# patience; the status goes to $status, the output to $work/lock-out.
lock_case() {
  echo "$1" >"$work/held"
  rm -f "$work/lock-apt.log"
  PATH="$lockbin:$PATH" QUORBY_APT_LOCK_WAIT=$2 QUORBY_APT_LOCK_POLL=0.1 \
    bash "$src/scripts/install-packages.sh" "$3" >"$work/lock-out" 2>&1
  status=$?
}
lock_case 3 120 cmake
calls=$(grep -c . "$work/lock-apt.log" 2>/dev/null)
if [ "$status" -ne 0 ]; then
  fail "install-packages.sh with a held lock: status $status: $(cat "$work/lock-out")"
elif ! grep -q "waiting for it to finish" "$work/lock-out" || ! grep -q "process 4242 (unattended-upgr)" "$work/lock-out"; then
  fail "install-packages.sh with a held lock does not say it waits and for whom: $(cat "$work/lock-out")"
elif [ "$(grep -c "waiting for it to finish" "$work/lock-out")" -ne 1 ]; then
  fail "install-packages.sh says it waits more than once: $(cat "$work/lock-out")"
elif [ "$calls" -ne 5 ] || ! tail -1 "$work/lock-apt.log" | grep -q "install -y -qq cmake"; then
  fail "install-packages.sh with a held lock: apt-get calls: $(cat "$work/lock-apt.log")"
elif ! sed -n 2p "$work/lock-apt.log" | grep -qE "DPkg::Lock::Timeout=[1-9]"; then
  fail "install-packages.sh does not let apt-get wait for the lock itself: $(cat "$work/lock-apt.log")"
else
  echo "ok: install-packages.sh waits for a held package lock, says so, then installs"
fi
lock_case 1000 1 cmake
if [ "$status" -eq 0 ]; then
  fail "install-packages.sh succeeded although the lock was never released"
elif ! grep -q "still holds the package lock" "$work/lock-out"; then
  fail "install-packages.sh gives up without saying why: $(cat "$work/lock-out")"
else
  echo "ok: install-packages.sh gives up on a lock that stays held, and says so"
fi
lock_case 0 120 broken
if [ "$status" -eq 0 ] || [ "$(grep -c install "$work/lock-apt.log")" -ne 1 ] || grep -q waiting "$work/lock-out"; then
  fail "install-packages.sh: another failure must stop at once: status $status, calls: $(cat "$work/lock-apt.log")"
else
  echo "ok: install-packages.sh stops at once on a failure that is not the lock"
fi

# The same with the real apt-get, in a package root of the test's own (APT_CONFIG), whose dpkg lock a
# helper holds for three seconds with the kind of lock dpkg takes: the installer says it waits, and once
# the lock is free apt-get goes on to look the package up (a root without packages does not find it).
if command -v python3 >/dev/null && command -v apt-get >/dev/null; then
  root=$work/apt-root
  mkdir -p "$root/etc/apt/apt.conf.d" "$root/etc/apt/preferences.d" "$root/etc/apt/sources.list.d" \
    "$root/var/lib/dpkg" "$root/var/lib/apt/lists/partial" "$root/var/cache/apt/archives/partial" \
    "$root/var/log/apt"
  : >"$root/var/lib/dpkg/status"
  : >"$root/etc/apt/sources.list"
  printf 'Dir "%s/";\nDir::State::status "%s/var/lib/dpkg/status";\nDir::Etc "%s/etc/apt/";\n' \
    "$root" "$root" "$root" >"$root/apt.conf"
  realbin=$work/real-apt-bin
  mkdir -p "$realbin"
  cp "$lockbin/id" "$lockbin/dpkg-query" "$realbin/"
  python3 -c '
import fcntl, sys, time
lock = open(sys.argv[1], "w")
fcntl.lockf(lock, fcntl.LOCK_EX)
open(sys.argv[2], "w").close()
time.sleep(3)' "$root/var/lib/dpkg/lock-frontend" "$work/lock-held" &
holder=$!
for _ in $(seq 300); do [ -e "$work/lock-held" ] && break; sleep 0.1; done
PATH="$realbin:$PATH" APT_CONFIG="$root/apt.conf" QUORBY_APT_LOCK_WAIT=120 QUORBY_APT_LOCK_POLL=0.5 \
  bash "$src/scripts/install-packages.sh" quorby-no-such-package >"$work/lock-out" 2>&1
status=$?
wait "$holder"
if [ ! -e "$work/lock-held" ]; then
  fail "real apt-get: the helper never held the lock"
elif ! grep -q "waiting for it to finish" "$work/lock-out" || ! grep -q "(python3)" "$work/lock-out"; then
  fail "real apt-get: the installer does not say it waits for the holder: $(cat "$work/lock-out")"
elif [ "$status" -eq 0 ] || ! grep -q "Unable to locate package quorby-no-such-package" "$work/lock-out"; then
  fail "real apt-get: it did not go on once the lock was free: status $status: $(cat "$work/lock-out")"
else
  echo "ok: install-packages.sh waits for the real apt-get's lock, then goes on"
fi
else
  echo "skipped: the real apt-get's lock (needs python3 and apt-get)"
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

# serve-web.sh serves the built site on localhost and prints its address; without a site it says how
# to build one.
site_build=$work/web-build
if ! command -v node >/dev/null || ! command -v curl >/dev/null; then
  echo "skipped: serve-web.sh (needs node and curl)"
elif QUORBY_WEB_BUILD_DIR="$site_build" "$src/scripts/serve-web.sh" >"$work/serve-out" 2>&1; then
  fail "serve-web.sh: it started without a site"
elif ! grep -q "build-web.sh" "$work/serve-out"; then
  fail "serve-web.sh: no hint how to build the site: $(cat "$work/serve-out")"
else
  mkdir -p "$site_build/site"
  echo "<title>served</title>" >"$site_build/site/index.html"
  QUORBY_WEB_BUILD_DIR="$site_build" "$src/scripts/serve-web.sh" >"$work/serve-out" 2>&1 &
  server=$!
  url=""
  for _ in $(seq 1 200); do
    url=$(grep -o 'http://127\.0\.0\.1:[0-9]*/' "$work/serve-out" || true)
    [ -n "$url" ] && break
    sleep 0.1
  done
  if [ -z "$url" ]; then
    fail "serve-web.sh printed no address: $(cat "$work/serve-out")"
  elif ! curl -fs "$url" | grep -q "<title>served</title>"; then
    fail "serve-web.sh: $url does not serve the site"
  else
    echo "ok: serve-web.sh serves the site at the address it prints"
  fi
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
fi

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed" >&2; exit 1; }
echo "all script cases passed"
