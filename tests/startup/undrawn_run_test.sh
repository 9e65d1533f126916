#!/usr/bin/env bash
# A headless run that draws nothing never loads SDL (nor the libraries it brings); a run that
# saves a picture loads it at its first drawing call and writes the picture. Skipped (77) by a
# build that links SDL at start-up (not x86-64 Linux, or SHAMBLE_LAZY_SDL off).
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CACHE_HOME=$work/cache

if readelf -d "$program" | grep -q 'NEEDED.*libSDL2'; then
  echo "SDL is linked at start-up in this build"; exit 77
fi
loaded() {  # the libraries the run opened, by the dynamic loader's own account
  LD_DEBUG=files "$program" --headless --data-dir :memory: "$@" 2>&1 >/dev/null | grep -o 'file=[^ ]*' || true
}

undrawn=$(loaded --scene MainMenu --run 0.5)
if grep -q 'libSDL2' <<<"$undrawn"; then
  echo "an undrawn headless run loaded SDL:"; grep 'libSDL2' <<<"$undrawn"; exit 1
fi
drawn=$(loaded --scene MainMenu --run 0.0166 --screenshot "0:$work/title.png")
grep -q 'libSDL2' <<<"$drawn" || { echo "a run that drew did not load SDL"; exit 1; }
[[ -s $work/title.png ]] || { echo "the drawn run saved no picture"; exit 1; }
echo "undrawn: no SDL; drawn: SDL loaded and the picture saved"
