#!/usr/bin/env bash
# Runs quorby-render on every screen and output kind and checks what it writes and how it fails.
# Usage: check-render.sh QUORBY_RENDER WORK_DIR
set -euo pipefail
render=$1
work=$2
mkdir -p "$work"
fail() { echo "FAILED: $*"; exit 1; }

for screen in instructions board erased recap; do
  "$render" --size 780x540 --seed 7 --screen "$screen" --round 2 --showing 3 --score 5 --scores 10,20 \
    --png "$work/$screen.png" 2>/dev/null || fail "--png of $screen"
  [ -s "$work/$screen.png" ] || fail "$screen.png is empty"
  [ "$(head -c 8 "$work/$screen.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$screen.png is no PNG"
done
cmp -s "$work/board.png" "$work/erased.png" && fail "the erased board looks like the board"

layout=$("$render" --size 1024x742 --seed 7 --layout 2>/dev/null)
grep -qx 'm_rcClient 0 0 1024 742' <<<"$layout" || fail "layout lacks the client rectangle"
grep -qx 'm_nUnitY 12' <<<"$layout" || fail "layout lacks the vertical unit"
grep -q '^m_rcRecapCell\[4\]\[19\] ' <<<"$layout" || fail "layout lacks the last recap cell"
big=$("$render" --size 3840x2160 --seed 7 --layout 2>/dev/null)
grep -qx 'm_rcClient 0 0 1920 1080' <<<"$big" || fail "a 3840x2160 client is not laid out at half size"

ops=$("$render" --size 1024x742 --seed 7 --screen erased --ops 2>/dev/null)
[ "$(head -n1 <<<"$ops")" = "surface open repaint" ] || fail "ops do not start with the repaint"
tail -n1 <<<"$ops" | grep -q '^surface release [0-9]' || fail "erased ops do not end with the erasing surface"
grep -q '^select brush 0x00000000$' <<<"$ops" || fail "ops lack the black brush"

"$render" --help | grep -q -- '--layout' || fail "--help does not describe --layout"
for bad in "--size 700x500 --seed 1 --ops" "--size 1024x742 --ops" "--size 1024x742 --seed 1 --screen board --round 2 --score 8 --ops" \
           "--size 1024x742 --seed 1 --scores 141 --ops" "--size 1024x742 --seed 1 --png"; do
  set +e
  # shellcheck disable=SC2086
  "$render" $bad >/dev/null 2>"$work/err.txt"
  code=$?
  set -e
  [ "$code" -ne 0 ] || fail "'$bad' succeeded"
  grep -q '^quorby-render: ' "$work/err.txt" || fail "'$bad' gave no message"
done
echo "PASSED"
