#!/usr/bin/env bash
# Every screenshot the AppStream file names must exist under docs/screenshots, so that the
# published URLs point at files the project really has.
# Usage: check-screenshots.sh METAINFO SCREENSHOT_DIR
set -euo pipefail
metainfo=$1
dir=$2
if [ ! -d "$dir" ]; then
  echo "SKIPPED: $dir does not exist yet"
  exit 77
fi
names=$(sed -n 's|.*<image>.*/\([^/<]*\)</image>.*|\1|p' "$metainfo")
if [ -z "$names" ]; then
  echo "FAILED: $metainfo names no screenshot"
  exit 1
fi
missing=0
for n in $names; do
  if [ ! -f "$dir/$n" ]; then
    echo "FAILED: screenshot $n is not in $dir"
    missing=1
  fi
done
exit $missing
