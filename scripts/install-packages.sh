#!/usr/bin/env bash
# Installs those of the Debian packages named as arguments that are missing, with sudo when not root.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

missing=()
for p in "$@"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "There is no sudo here: as root, run" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    echo "and then this command again." >&2
    exit 1
  fi
  sudo="sudo"
fi
# Another program may be installing (a desktop's automatic updates, a software centre) and hold the
# package lock: wait for it, saying so, up to QUORBY_APT_LOCK_WAIT seconds, then go on.
lock_wait=${QUORBY_APT_LOCK_WAIT:-600}
lock_poll=${QUORBY_APT_LOCK_POLL:-5}
deadline=$((SECONDS + lock_wait))
err=$(mktemp)
trap 'rm -f "$err"' EXIT

# apt_get ARGS...: apt-get, run again while another program holds the lock and time is left. After the
# first refusal apt-get also waits for the dpkg lock itself (DPkg::Lock::Timeout) for the time left, so
# that no gap between two tries lets a third program take it.
apt_get() {
  local timeout=0 said="" status left holder
  while :; do
    status=0
    $sudo apt-get -o DPkg::Lock::Timeout="$timeout" "$@" 2>"$err" || status=$?
    if [ "$status" -eq 0 ]; then
      cat "$err" >&2
      return 0
    fi
    if ! grep -qE 'Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock' "$err"; then
      cat "$err" >&2
      return "$status"
    fi
    left=$((deadline - SECONDS))
    if [ "$left" -le 0 ]; then
      cat "$err" >&2
      echo "Another program still holds the package lock after ${lock_wait} s; run this command again once it has finished." >&2
      return "$status"
    fi
    if [ -z "$said" ]; then
      holder=$(grep -oE 'held by process [0-9]+( \([^)]*\))?' "$err" | head -1)
      echo "Another program is installing packages${holder:+ (the lock is $holder)}: waiting for it to finish, up to ${left} s..." >&2
      said=yes
    fi
    timeout=$left
    sleep "$lock_poll"
  done
}

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt_get update -q
apt_get install -y -qq "${missing[@]}"
