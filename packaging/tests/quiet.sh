#!/usr/bin/env bash
# Runs a checker and fails when it fails or prints anything: desktop-file-validate and groff
# report warnings on their output but still exit 0.
set -uo pipefail
out=$("$@" 2>&1)
rc=$?
if [ $rc -ne 0 ] || [ -n "$out" ]; then
  printf '%s\n' "$out"
  echo "FAILED: $* (exit $rc, output above)"
  exit 1
fi
