# The X server harness for shell tests; source it. Needs $work, a temporary folder the caller removes.
# start_xvfb SCREEN (e.g. 1280x1024x24): starts an Xvfb of its own on a display number the server picks
# itself (-displayfd), waits until it accepts connections, sets $display and adds the pid to $xvfb_pids.
# stop_xvfbs: stops every server started so, by its pid.
# require_tools TOOL...: exit 77 (skipped) when a tool is missing, or 1 under CI (CI=true).
# Sourcing it also turns the session bus off for every program started after: none inherited from the
# caller's desktop and none autolaunched (libdbus would write ~/.dbus into the test's home and leave a
# daemon running). left_behind ENTRY: stops (by pid) and names the processes whose environment still
# holds ENTRY (e.g. HOME=...), after a generous wait for them to end; returns 1 when there were any.
xvfb_pids=()
export DBUS_SESSION_BUS_ADDRESS=disabled:

require_tools() {
  local missing=()
  for tool in "$@"; do command -v "$tool" >/dev/null || missing+=("$tool"); done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "${CI:-}" = true ]; then
    echo "FAIL: missing under CI: ${missing[*]}" >&2
    exit 1
  fi
  echo "missing: ${missing[*]}: skipped"
  exit 77
}

start_xvfb() {
  local out="$work/displayfd.${#xvfb_pids[@]}" pid
  : >"$out"
  # -noreset: a server resets when its last client leaves, and refuses a client that connects meanwhile.
  Xvfb -displayfd 3 -noreset -screen 0 "$1" -nolisten tcp 3>"$out" >/dev/null 2>&1 &
  pid=$!
  xvfb_pids+=("$pid")
  # The server writes its number and a line feed once it accepts connections; a busy machine may take
  # many seconds.
  for _ in $(seq 600); do
    if grep -q '^[0-9][0-9]*$' "$out" && [ "$(tail -c 1 "$out" | od -An -c | tr -d ' ')" = '\n' ]; then
      display=":$(head -1 "$out")"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "Xvfb did not start" >&2
  exit 1
}

stop_xvfbs() {
  for p in "${xvfb_pids[@]}"; do
    kill "$p" 2>/dev/null
    wait "$p" 2>/dev/null
  done
  # Sourcing it also turns the session bus off for every program started after: none inherited from the
# caller's desktop and none autolaunched (libdbus would write ~/.dbus into the test's home and leave a
# daemon running). left_behind ENTRY: stops (by pid) and names the processes whose environment still
# holds ENTRY (e.g. HOME=...), after a generous wait for them to end; returns 1 when there were any.
xvfb_pids=()
export DBUS_SESSION_BUS_ADDRESS=disabled:
}

left_behind() {
  local entry=$1 pids=() p until=$((SECONDS + 20))
  while :; do
    pids=()
    for p in /proc/[0-9]*; do
      [ "${p#/proc/}" = "$$" ] && continue
      tr '\0' '\n' <"$p/environ" 2>/dev/null | grep -qxF -- "$entry" && pids+=("${p#/proc/}")
    done
    [ ${#pids[@]} -eq 0 ] && return 0
    [ $SECONDS -ge $until ] && break
    sleep 0.2
  done
  for p in "${pids[@]}"; do
    echo "left running: $p $(tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null)"
    kill -9 "$p" 2>/dev/null
  done
  return 1
}
