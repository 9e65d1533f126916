#!/usr/bin/env bash
# Makes the Debian package from a build, as the README's cpack line does, and holds it to
# Debian's rules: lintian finds no errors, the program is in /usr/games (the games section),
# and the libraries the program opens itself are versioned dependencies.
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build_dir/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/shamble_*.deb)
if ! lintian --fail-on error "$deb" >"$work/lintian.txt" 2>&1; then
  grep -v 'root privileges' "$work/lintian.txt"
  echo "lintian finds errors in the package"
  exit 1
fi

contents=$(dpkg-deb -c "$deb")
[[ $contents == *" ./usr/games/shamble"* ]] || { echo "the program is not in /usr/games"; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0; do
  [[ $depends == *"$lib (>= "* ]] || { echo "no versioned dependency on $lib: $depends"; exit 1; }
done
