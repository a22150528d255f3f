#!/usr/bin/env bash
# Runs a Windows test program under Wine: wine-start.sh WINE PROGRAM [arguments...]. Under load Wine now
# and then ends with status 1 before the program has run at all, with no output; only that is tried once
# more. A program that started (it printed anything) keeps its status, so a real fault is never retried.
set -uo pipefail
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for attempt in 1 2; do
  # Into a file rather than a pipe: a Wine service started meanwhile may inherit the output and keep a
  # pipe open long after the program has ended.
  "$@" >"$out" 2>&1
  status=$?
  cat "$out"
  if [ "$status" -ne 1 ] || [ -s "$out" ] || [ "$attempt" -eq 2 ]; then
    exit "$status"
  fi
  echo "wine-start.sh: Wine ended with status 1 before $2 printed anything; starting it once more" >&2
done
