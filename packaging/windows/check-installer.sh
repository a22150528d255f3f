#!/usr/bin/env bash
# Installs quorby-<version>-setup.exe silently in a fresh Wine prefix of its own, checks the program, its
# licence, the Start-menu entry and the Add/Remove Programs entry, then uninstalls silently and checks
# that all of it is gone. Usage: check-installer.sh SETUP.EXE QUORBY.EXE
set -euo pipefail
setup=$1
program=$2
work=$(mktemp -d)
export WINEPREFIX="$work/wine" WINEDEBUG=-all DISPLAY=
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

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
