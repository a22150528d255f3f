#!/usr/bin/env bash
# Installs quorby-<version>-setup.exe silently in a fresh Wine prefix of its own, checks the program, its
# licence, the Start-menu entry and the Add/Remove Programs entry, then uninstalls silently and checks
# that all of it is gone. Before that it goes through the installer's pages by the keyboard in an X server
# of its own and reads each page's window title. Usage: check-installer.sh SETUP.EXE QUORBY.EXE
set -euo pipefail
setup=$1
program=$2
work=$(mktemp -d)
. "$(dirname "$0")/../../tests/support/xvfb.sh"
export WINEPREFIX="$work/wine" WINEDEBUG=-all
cleanup() {
  wineserver -k 2>/dev/null || true
  stop_xvfbs || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Wine's desktop process, started with the prefix, holds the display for every window after it.
require_tools Xvfb xdotool
start_xvfb 1024x768x24
export DISPLAY=$display
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i </dev/null >/dev/null 2>&1 || true
[ -d "$WINEPREFIX/drive_c/windows/system32" ] || fail "wineboot made no prefix"

dir="$WINEPREFIX/drive_c/Program Files/Quorby"
link="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quorby.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorby'

# Waits up to a generous deadline for a condition (a command) to hold.
wait_for() {
  local deadline=$((SECONDS + 180))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.5
  done
}
registered() { wine reg query "$key" /v DisplayName </dev/null 2>/dev/null | grep -q 'Quorby'; }
unregistered() { ! wine reg query "$key" </dev/null >/dev/null 2>&1; }
removed() { [ ! -e "$dir/quorby.exe" ] && [ ! -e "$link" ] && [ ! -e "$dir" ]; }

# The pages as a user sees them: the licence (Return agrees), the folder (Return installs), the end.
title_is() { [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$1" ]; }
wine "$setup" </dev/null >/dev/null 2>&1 &
setup_pid=$!
window=
find_setup() { window=$(xdotool search --name '^Quorby Setup' 2>/dev/null | head -1); [ -n "$window" ]; }
wait_for find_setup || fail "no installer window"
for page in licence folder; do
  wait_for title_is "Quorby Setup" || fail "the $page page is titled '$(xdotool getwindowname "$window")'"
  xdotool key Return
done
wait_for title_is "Quorby Setup: Completed" ||
  fail "the finished installation is titled '$(xdotool getwindowname "$window")'"
xdotool key Return
wait_for bash -c "! kill -0 $setup_pid 2>/dev/null" || fail "the installer stays after Close"

wine "$setup" /S </dev/null >/dev/null 2>&1 || fail "the installer failed with status $?"
wait_for test -f "$dir/quorby.exe" || fail "quorby.exe was not installed in $dir"
cmp -s "$dir/quorby.exe" "$program" || fail "the installed quorby.exe is not the built one"
[ -f "$dir/LICENSE.txt" ] || fail "no licence installed"
[ -f "$dir/uninstall.exe" ] || fail "no uninstaller installed"
wait_for test -f "$link" || fail "no Start-menu entry"
registered || fail "no Add/Remove Programs entry"
wine reg query "$key" /v UninstallString </dev/null 2>/dev/null | grep -qi 'uninstall.exe' ||
  fail "the entry names no uninstaller"
wine reg query "$key" /v DisplayVersion </dev/null 2>/dev/null | grep -q '[0-9]\.[0-9]' || fail "no version in the entry"

# The uninstaller runs a copy of itself from the temporary folder, so the removal is waited for.
wine "$dir/uninstall.exe" /S </dev/null >/dev/null 2>&1 || fail "the uninstaller failed with status $?"
wait_for removed || fail "the uninstaller left files behind: $(ls -A "$dir" 2>/dev/null)"
wait_for unregistered || fail "the Add/Remove Programs entry is still there"
echo "installed, checked and uninstalled"
