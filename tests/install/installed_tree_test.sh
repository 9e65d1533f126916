#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays level 1 from another folder: the
# installed program must read the installed assets (with the installed levels gone it says
# so, though the source tree still has them), and the desktop metadata must validate.
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
prefix=$work/prefix
for f in bin/shamble share/shamble/scenes/build.json share/applications/shamble.desktop \
         share/metainfo/io.github.shamble.shamble.metainfo.xml share/man/man6/shamble.6.gz share/doc/shamble/copyright \
         share/icons/hicolor/scalable/apps/shamble.svg share/icons/hicolor/48x48/apps/shamble.png; do
  [[ -f $prefix/$f ]] || { echo "not installed: $f"; exit 1; }
done
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$prefix/share/applications/shamble.desktop"; fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/io.github.shamble.shamble.metainfo.xml" >/dev/null
fi

mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
unset SHAMBLE_ASSETS
"$prefix/bin/shamble" --version | grep -q '^shamble [0-9]'
"$prefix/bin/shamble" --headless --scene level1 --play-solution --run 8 --data-dir :memory: --report r.json
grep -q '"isWin": *true' r.json || { echo "level 1 was not won from the installed tree"; exit 1; }

rm -r "$prefix/share/shamble/levels"
if "$prefix/bin/shamble" --headless --scene level1 --run 1 --data-dir :memory: 2>err.txt; then
  echo "the installed program did not read its installed assets"; exit 1
fi
grep -q "$prefix/share/shamble" err.txt || { echo "the failure does not name the installed tree:"; cat err.txt; exit 1; }
echo "installed tree runs from $work/elsewhere"
