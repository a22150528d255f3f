#!/usr/bin/env bash
# Bad inputs, one case a row: each must end with the right status and a clear message, leave no core
# dump, and leave the settings file byte for byte as it was. The game ends after its first paint
# (QUORBY_EXIT_AFTER_FIRST_PAINT), so a case that starts it takes well under a second.
# Usage: badinput.sh path/to/quorby      Exit 77 (skipped) when Xvfb or xdotool is missing, except
# under CI (CI=true), where that fails.
set -uo pipefail
game=$(realpath "$1")
work=$(mktemp -d)
. "$(dirname "$0")/../support/xvfb.sh"
cleanup() { stop_xvfbs; rm -rf "$work"; }
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

require_tools Xvfb xdotool

config=$work/config
settings="$config/Local AppWizard-Generated Applications/Quorby.conf"
asound=$work/asound.conf
echo 'pcm.!default { type hw card { @func card_inum card 31 } }' >"$asound" # a card that is not there

# run NAME EXPECTED_STATUS STDERR_PATTERN [env assignments...] -- [args...]
# The message is one line on stderr; expect_lines=N before the call expects N.
run() {
  local name=$1 want=$2 pattern=$3
  shift 3
  local envs=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do envs+=("$1"); shift; done
  shift
  local failed_before=$failures before=""
  [ -f "$settings" ] && before=$(sha256sum <"$settings") # a FIFO is not read: it would block
  (cd "$work" && ulimit -c unlimited && timeout 120 env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    HOME="$work/home" XDG_CONFIG_HOME="$config" XDG_RUNTIME_DIR="$work/run" QUORBY_MUTE=1 \
    QUORBY_EXIT_AFTER_FIRST_PAINT=1 "${envs[@]}" "$game" "$@" >"$work/out" 2>"$work/err")
  local status=$?
  [ "$status" -eq "$want" ] || fail "$name: status $status, expected $want; stderr: $(head -3 "$work/err")"
  if [ -n "$pattern" ]; then
    grep -qE "$pattern" "$work/err" || fail "$name: stderr lacks /$pattern/: $(head -3 "$work/err")"
    [ "$(wc -l <"$work/err")" -eq "${expect_lines:-1}" ] ||
      fail "$name: expected ${expect_lines:-1} line(s) on stderr, got: $(cat "$work/err")"
  fi
  ls "$work"/core* >/dev/null 2>&1 && fail "$name: core dump left"
  if [ -n "$before" ]; then
    [ "$(sha256sum <"$settings")" = "$before" ] || fail "$name: settings file changed"
  fi
  rm -f "$work"/core*
  [ "$failures" -eq "$failed_before" ] && echo "ok: $name"
}

# A file named on the command line that cannot be opened: the file error box comes up before any main
# window, takes the keyboard itself (the pointer is moved off it, so only the box's own focus lets
# Return reach it), and the program ends with status 1.
# run_file_box NAME PATH
run_file_box() {
  local name=$1 path=$2 failed_before=$failures
  (cd "$work" && exec timeout 120 env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" \
    XDG_CONFIG_HOME="$config" XDG_RUNTIME_DIR="$work/run" QUORBY_MUTE=1 DISPLAY="$big" \
    "$game" "$path" >"$work/out" 2>"$work/err") &
  local pid=$! box="" until=$((SECONDS + 60))
  # A busy machine may take many seconds to show the box and give it the keyboard.
  while [ $SECONDS -lt $until ] && kill -0 "$pid" 2>/dev/null; do
    box=$(DISPLAY="$big" xdotool search --onlyvisible --name '^Quorby$' 2>/dev/null | head -1)
    [ -n "$box" ] && [ "$(DISPLAY="$big" xdotool getwindowfocus getwindowname 2>/dev/null)" = Quorby ] && break
    sleep 0.1
  done
  if [ -z "$box" ]; then
    fail "$name: no file error box (running: $(kill -0 "$pid" 2>/dev/null && echo yes || echo no); stderr: $(head -3 "$work/err"))"
  else
    DISPLAY="$big" xdotool search --onlyvisible --name '^Quorby - ' >/dev/null 2>&1 &&
      fail "$name: a main window exists beside the file error box"
    DISPLAY="$big" xdotool mousemove 0 0 key Return
  fi
  # Return is pressed again every two seconds while the program still runs, in case the box had not
  # yet taken the keyboard when the focus moved to it.
  until=$((SECONDS + 60))
  local i=0
  while [ $SECONDS -lt $until ] && kill -0 "$pid" 2>/dev/null; do
    i=$((i + 1))
    [ -n "$box" ] && [ $((i % 20)) -eq 0 ] && DISPLAY="$big" xdotool mousemove 0 0 key Return
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"; fail "$name: still running after Return"
  fi
  local status
  wait "$pid"; status=$?
  [ "$status" -eq 1 ] || fail "$name: status $status, expected 1; stderr: $(head -3 "$work/err")"
  [ "$failures" -eq "$failed_before" ] && echo "ok: $name"
}

# The files and folders of the file cases, and everything about them, before and after.
files=$work/files
snapshot() { (cd "$files" && find . -printf '%p %y %s %m %T@\n' | LC_ALL=C sort; find . -type f -exec sha256sum {} + | LC_ALL=C sort); }

mkdir -p "$work/home" "$work/run" "$(dirname "$settings")" && chmod 700 "$work/run"

# No display at all: one line, status 1, no core dump.
run "no display" 1 "no display available" DISPLAY= -- 
# The options are checked first: an unknown one is a usage error (status 2) even where no display can
# be opened; Qt's own options are no such error.
expect_lines=2 run "unknown option, no display" 2 "^quorby: unknown option '--bogus'" DISPLAY= -- --bogus
expect_lines=2 run "two files, no display" 2 "^quorby: only one FILE may be given" DISPLAY= -- a b
expect_lines=2 run "unknown option, a display that cannot be opened" 2 "^quorby: unknown option '-x'" \
  DISPLAY=:65000 -- -x
run "Qt's options, no display" 1 "no display available" DISPLAY= -- -style Fusion --reverse -style=Fusion -platformtheme x

start_xvfb 1280x1024x24
big=$display
run "plain start" 0 "" DISPLAY="$big" --
run "no audio device" 0 "" DISPLAY="$big" QUORBY_MUTE= ALSA_CONFIG_PATH="$asound" --
# A fixed time that is no whole number fixes nothing, and says so.
run "a test time that is no number" 0 '^quorby: QUORBY_TEST_TIME="12:00" is not a whole number of seconds' \
  DISPLAY="$big" QUORBY_TEST_TIME=12:00 --

printf 'garbage\x00\x01[[[=\n\xff\xfe' >"$settings"
run "garbage settings" 0 "" DISPLAY="$big" --
head -c 4096 /dev/urandom >"$settings"
run "binary settings" 0 "" DISPLAY="$big" --
{ echo "[Settings]"; echo "PreviewPages=99999999999999999999"; head -c 20000000 /dev/zero | tr '\0' 'x'; } >"$settings"
run "huge settings" 0 "" DISPLAY="$big" --
# A value that cannot be read: silent by default; the diagnostics, once switched on, say why it counts
# as absent, what desktop the window found and where the view's repaint went.
printf '[Settings]\nPreviewPages=abc\n' >"$settings"
run "unreadable value, diagnostics off" 0 "" DISPLAY="$big" --
[ -s "$work/err" ] && fail "unreadable value, diagnostics off: stderr: $(head -3 "$work/err")"
run "unreadable value, diagnostics on" 0 "" DISPLAY="$big" QT_LOGGING_RULES='quorby.*=true' --
grep -q '^quorby.settings: Settings/PreviewPages holds "abc", not a whole number' "$work/err" ||
  fail "diagnostics on: no settings line: $(head -5 "$work/err")"
grep -q '^quorby.desktop: no window manager' "$work/err" ||
  fail "diagnostics on: no desktop line: $(head -5 "$work/err")"
grep -q "^quorby.desktop: the view repaints [0-9]*x[0-9]* device pixels into the window's" "$work/err" ||
  fail "diagnostics on: no line for the view's repaint: $(head -5 "$work/err")"
printf '[Settings]\nPreviewPages=2\n' >"$settings"
chmod a-w "$(dirname "$settings")" "$settings"
run "settings in a folder that cannot be written" 0 "" DISPLAY="$big" --
chmod u+w "$(dirname "$settings")" "$settings"
rm -f "$settings"
# The value stored already: the file keeps its bytes, comments and other lines with them.
printf '; my note\n[Settings]\nPreviewPages=2\nOther=kept\n' >"$settings"
run "settings with comments and the stored value" 0 "" DISPLAY="$big" --
rm -f "$settings"
# A settings path that is no regular file counts as absent: the game starts and leaves it as it was.
mkfifo "$settings"
run "settings file is a FIFO" 0 "" DISPLAY="$big" --
[ -p "$settings" ] || fail "settings file is a FIFO: it was replaced"
rm -f "$settings"
mkfifo "$work/settings.fifo"
ln -s "$work/settings.fifo" "$settings"
run "settings file is a link to a FIFO" 0 "" DISPLAY="$big" --
[ -L "$settings" ] && [ -p "$work/settings.fifo" ] || fail "settings file is a link to a FIFO: it was replaced"
rm -f "$settings" "$work/settings.fifo"

# File names on the command line: readable regular files start the game (nothing is read from them);
# anything else gets the file error box and status 1. Nothing is created or changed.
mkdir -p "$files/a folder"
mkfifo "$files/fifo"
printf 'kept' >"$files/with spaces.txt"
printf 'kept' >"$files/with"$'\n'"newline.txt"
printf 'kept' >"$files/bytes-"$'\xff\xfe'".txt"
before_files=$(snapshot)
run "file with spaces in its name" 0 "" DISPLAY="$big" -- "$files/with spaces.txt"
run "file with a newline in its name" 0 "" DISPLAY="$big" -- "$files/with"$'\n'"newline.txt"
run "file with non-UTF-8 bytes in its name" 0 "" DISPLAY="$big" -- "$files/bytes-"$'\xff\xfe'".txt"
run_file_box "missing file" "$files/missing.txt"
run_file_box "missing file with non-UTF-8 bytes" "$files/gone-"$'\xff'".txt"
run_file_box "a folder" "$files/a folder"
run_file_box "a FIFO" "$files/fifo"
run_file_box "/dev/zero" /dev/zero
[ "$(snapshot)" = "$before_files" ] || fail "file cases: the files changed: $(diff <(echo "$before_files") <(snapshot))"
[ -e "$settings" ] && fail "file cases: settings written"

# A screen below the minimum: the stop's box comes up and the game ends with a failure status.
start_xvfb 640x480x24
run "screen smaller than the minimum" 1 "" DISPLAY="$display" --

# A desktop scaled to 150 % or 200 % counts the screen's own pixels: enough of them play, too few stop.
start_xvfb 1920x1080x24
run "1920x1080 at 150 %" 0 "" DISPLAY="$display" QT_SCALE_FACTOR=1.5 --
run "1920x1080 at 200 %" 0 "" DISPLAY="$display" QT_SCALE_FACTOR=2 --
start_xvfb 3840x2160x24
run "3840x2160 at 200 %" 0 "" DISPLAY="$display" QT_SCALE_FACTOR=2 --
start_xvfb 800x560x24
run "800x560 at 200 %: too few pixels" 1 "" DISPLAY="$display" QT_SCALE_FACTOR=2 --

# Every case ran with its home in the folder: nothing any of them started may still run.
left=$(left_behind "HOME=$work/home") || fail "processes left behind: $left"
[ -e "$work/home/.dbus" ] && fail "a session bus was started: $work/home/.dbus exists"

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed" >&2; exit 1; }
echo "all bad-input cases passed"
