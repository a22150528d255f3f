#!/usr/bin/env bash
# Fails, naming each offending line, when an include crosses the layering:
#   - core/, ui/, print/, platform/ itself, platform/framework/ and platform/sound/ include no toolkit or
#     window-system header (Qt, Windows, X11, xcb, Wayland, ALSA, Emscripten);
#   - a layer includes nothing above it: platform < platform/framework < core < ui < print < app;
#   - a back end (platform/qt, platform/win32, platform/web, platform/testing) includes the shared layer
#     and itself only: no game layer and no other back end.
# Usage: check-layers.sh [SOURCE_FOLDER]   (default: the tree this script belongs to)
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root"

# The layer of a path of the tree, or nothing for folders outside the layering (tests, tools, bench).
layer_of() {
  case $1 in
    platform/framework/* | platform/sound/*) echo framework ;;
    platform/qt/* | platform/win32/* | platform/web/* | platform/testing/*)
      local rest=${1#platform/}
      echo "backend:${rest%%/*}"
      ;;
    platform/*/*) ;;
    platform/*) echo platform ;;
    core/* | ui/* | print/* | app/*) echo "${1%%/*}" ;;
  esac
}

rank_of() {
  case $1 in
    platform) echo 0 ;;
    framework) echo 1 ;;
    core) echo 2 ;;
    ui) echo 3 ;;
    print) echo 4 ;;
    app) echo 5 ;;
  esac
}

# Headers of a toolkit or a window system, as an extended regular expression on what is between < and >.
toolkit='^(Q[A-Za-z]|Qt[A-Za-z]*/|qt|[Ww]indows\.h|win[a-z]*\.h|commdlg\.h|mmsystem\.h|shellapi\.h|X11/|xcb/|wayland-|alsa/|asoundlib|emscripten|gtk|glib|SDL)'

violations=()
while IFS= read -r file; do
  from=$(layer_of "$file")
  [ -n "$from" ] || continue
  while IFS=: read -r line text; do
    [[ $text =~ include[[:space:]]*([<\"])([^>\"]*) ]] || continue
    target=${BASH_REMATCH[2]}
    if [ "${BASH_REMATCH[1]}" = "<" ]; then
      case $from in
        platform | framework | core | ui | print)
          if [[ $target =~ $toolkit ]]; then
            violations+=("$file:$line: the $from layer includes the toolkit header <$target>")
          fi
          ;;
      esac
      continue
    fi
    to=$(layer_of "$target")
    [ -n "$to" ] || continue
    if [[ $from == backend:* ]]; then
      if [[ $to != platform && $to != framework && $to != "$from" ]]; then
        violations+=("$file:$line: the back end ${from#backend:} includes \"$target\" (${to#backend:})")
      fi
    elif [[ $to == backend:* ]]; then
      [ "$from" = app ] ||
        violations+=("$file:$line: the $from layer includes the back end header \"$target\"")
    elif [ "$(rank_of "$to")" -gt "$(rank_of "$from")" ]; then
      violations+=("$file:$line: the $from layer includes \"$target\" of the higher $to layer")
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$file" || true)
done < <(find core ui print app platform -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)

if [ ${#violations[@]} -gt 0 ]; then
  echo "These includes cross the layering:" >&2
  printf '  %s\n' "${violations[@]}" >&2
  exit 1
fi
echo "Layering: every include points down"
