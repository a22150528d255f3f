#!/usr/bin/env bash
# The layering check: the tree passes it, and a small tree with one crossing of each kind fails it with
# each named, while the includes that point down pass.
# Usage: layers.sh SOURCE_FOLDER
set -uo pipefail
src=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if "$src/scripts/check-layers.sh" "$src" >"$work/out" 2>&1; then
  echo "ok: the tree keeps its layering"
else
  fail "the tree crosses its layering: $(cat "$work/out")"
fi

tree=$work/tree
put() { mkdir -p "$(dirname "$tree/$1")" && printf '%s\n' "$2" >"$tree/$1"; }
# Crossings, each on a line of its own file.
put core/Flow.h '#include <QString>'
put ui/Screen.cpp '#include "app/QuorbyView.h"'
put print/Page.h '  #  include <windows.h>'
put platform/framework/Host.cpp '#include <X11/Xlib.h>'
put platform/Surface.h '#include "core/GameState.h"'
put platform/qt/Window.cpp '#include "platform/win32/Win32Api.h"'
put platform/testing/Double.h '#include "ui/Palette.h"'
put core/Deal.cpp '#include "platform/qt/draw/QtSurface.h"'
put platform/DrawingObjects.cpp '#include <alsa/asoundlib.h>'
# Includes that point down or stay within a layer, and a commented-out one.
put print/Fine.h '#include "ui/Palette.h"
#include "core/GameState.h"
#include "platform/framework/Printing.h"
#include <string>
// #include <QString>'
put platform/qt/Fine.cpp '#include <QWidget>
#include "platform/framework/HostCore.h"
#include "platform/qt/draw/Latin1.h"'
put app/main.cpp '#include <QApplication>
#include "platform/qt/framework/QtAppHost.h"
#include "print/PrintedPage.h"'

"$src/scripts/check-layers.sh" "$tree" >"$work/out" 2>&1
status=$?
[ "$status" -ne 0 ] || fail "a tree with crossings passed"
for expected in 'core/Flow.h:1: .*<QString>' 'ui/Screen.cpp:1: .*"app/QuorbyView.h"' \
  'print/Page.h:1: .*<windows.h>' 'platform/framework/Host.cpp:1: .*<X11/Xlib.h>' \
  'platform/Surface.h:1: .*"core/GameState.h"' 'platform/qt/Window.cpp:1: .*"platform/win32/Win32Api.h"' \
  'platform/testing/Double.h:1: .*"ui/Palette.h"' 'core/Deal.cpp:1: .*"platform/qt/draw/QtSurface.h"' \
  'platform/DrawingObjects.cpp:1: .*<alsa/asoundlib.h>'; do
  grep -qE "$expected" "$work/out" || fail "not reported: $expected"
done
grep -qE 'Fine|app/main.cpp' "$work/out" && fail "an include that points down was reported: $(grep -E 'Fine|main' "$work/out")"
[ "$failures" -eq 0 ] && echo "ok: each crossing is named and downward includes pass"

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed" >&2; exit 1; }
echo "all layering cases passed"
