#!/usr/bin/env bash
# The editor's documented journeys (docs/examples/editor_mouse.txt, editor_keyboard.txt) still
# work as docs/editor.md says: each builds its level from an empty grid, records and proves its
# solution, saves it and wins it again from My levels. Their taps name screen points, so a
# change of the editor's layout shows here rather than in a reader's first try.
set -euo pipefail
program=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$source_dir"
"$program" --headless --scene Editor --run 118 --data-dir "$work/mine" --input docs/examples/editor_mouse.txt --report "$work/mouse.json"
"$program" --headless --scene Editor --run 93 --data-dir "$work/mine" --input docs/examples/editor_keyboard.txt --report "$work/keys.json"
for r in mouse keys; do
  grep -q '"isWin": *true' "$work/$r.json" || { echo "$r: the level of My levels was not won"; exit 1; }
done
for n in 1 2; do
  grep -q '"solution"' "$work/mine/levels/My level $n.level" || { echo "My level $n has no solution"; exit 1; }
done
