#!/usr/bin/env bash
# Builds the .deb with CPack into a temporary folder, runs lintian on it, unpacks it and checks
# its control fields, that it holds exactly the expected files, and that the unpacked program
# starts and reports its version.
# Usage: check-deb.sh CPACK_CONFIG EXPECTED_FILES VERSION [PROGRAM]
#   EXPECTED_FILES  a file with one path per line, relative to the package root
#   PROGRAM         the program's path in the package; empty while the build has none
set -euo pipefail
config=$1
expected=$2
version=$3
program=${4:-}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

if ! cpack --config "$config" -B "$tmp/out" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log"
  fail "cpack could not build the package"
fi
shopt -s nullglob
debs=("$tmp"/out/*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one .deb, found ${#debs[@]}"
deb=${debs[0]}
echo "built $(basename "$deb")"

echo "--- lintian"
if ! lintian --fail-on error --tag-display-limit 0 --display-info "$deb"; then
  fail "lintian reports errors"
fi

echo "--- control fields"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quorby ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', expected $version"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
depends=$(field Depends)
echo "Depends: $depends"
grep -q 'fonts-liberation2' <<<"$depends" || fail "Depends lacks fonts-liberation2"
grep -q 'qt6-wayland' <<<"$depends" || fail "Depends lacks qt6-wayland (the game on a Wayland desktop)"
if [ -n "$program" ]; then
  for lib in libqt6widgets6 libqt6printsupport6 libasound2 libc6; do
    grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib (shlibdeps)"
  done
fi

echo "--- files"
dpkg-deb -x "$deb" "$tmp/root"
(cd "$tmp/root" && find . ! -type d | sed 's|^\./||' | sort) >"$tmp/actual"
sort "$expected" >"$tmp/expected"
if ! diff -u "$tmp/expected" "$tmp/actual"; then
  fail "the package's files differ from the expected list (- missing, + unexpected)"
fi
echo "$(wc -l <"$tmp/actual") files, as expected"

echo "--- menu entry, icons and metadata as installed"
# Each theme image must have the size its folder names, and the menu entry's icon must be there.
for png in "$tmp"/root/usr/share/icons/hicolor/*x*/apps/*.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  file "$png" | grep -q ", ${size/x/ x }," || fail "${png#"$tmp"/root/} is not $size: $(file -b "$png")"
done
desktop=$(find "$tmp/root/usr/share/applications" -name '*.desktop' | head -n 1)
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -n "$(find "$tmp/root/usr/share/icons/hicolor" -name "$icon.png" -o -name "$icon.svg")" ] ||
  fail "the menu entry's icon '$icon' is not in the package"
# AppStream's own check of the installed tree: metainfo, its desktop-id launchable and the icons together.
appstreamcli validate-tree --no-net "$tmp/root" || fail "appstreamcli validate-tree"

echo "--- program"
if [ -z "$program" ]; then
  echo "SKIPPED: the build has no quorby program yet (app/main.cpp), so its --version is not run"
  exit 0
fi
[ -x "$tmp/root/$program" ] || fail "$program is not executable in the package"
# The menu entry starts the program by its name on the PATH; that name must be the packaged one.
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ "$exec_name" = "$(basename "$program")" ] || fail "the menu entry runs '$exec_name', not $program"
mkdir -p "$tmp/home"
out=$(HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" QT_QPA_PLATFORM=offscreen \
  timeout 30 "$tmp/root/$program" --version 2>&1) || fail "$program --version exited with $?: $out"
echo "$out"
grep -qF "$version" <<<"$out" || fail "$program --version does not name version $version"
# The program looks for its print module from its own folder: the relative path it holds must lead to
# the packaged module.
module_dir=$(grep -aoE '\.\./lib/[A-Za-z0-9_./-]*quorby' "$tmp/root/$program" | head -n 1)
[ -n "$module_dir" ] || fail "$program holds no path to its print module"
[ -f "$(dirname "$tmp/root/$program")/$module_dir/quorby-print.so" ] ||
  fail "$program looks for its print module in $module_dir, which the package does not hold"
