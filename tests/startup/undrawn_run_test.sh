#!/usr/bin/env bash
# A headless run that draws nothing never loads SDL (nor the libraries it brings), even when it
# writes log lines, and neither does a level proof (its forked runs would each copy the
# mappings); a run that saves a picture loads SDL at its first drawing call and writes it. Skipped (77) by a
# build that links SDL at start-up (not x86-64 Linux, or SHAMBLE_LAZY_SDL off).
set -euo pipefail
program=$1
level=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CACHE_HOME=$work/cache

if readelf -d "$program" | grep -q 'NEEDED.*libSDL2'; then
  echo "SDL is linked at start-up in this build"; exit 77
fi
loaded() {  # the libraries the run opened, by the dynamic loader's own account
  LD_DEBUG=files "$program" "$@" 2>&1 >/dev/null | grep -o 'file=[^ ]*' || true
}
without_sdl() {  # what: the run's arguments
  local what=$1; shift
  local files; files=$(loaded "$@")
  if grep -q 'libSDL2' <<<"$files"; then echo "$what loaded SDL:"; grep 'libSDL2' <<<"$files"; exit 1; fi
}

without_sdl "an undrawn headless run" --headless --data-dir :memory: --scene MainMenu --run 0.5
# A screenshot the run ends before is warned about on standard error.
without_sdl "an undrawn run that logs a warning" --headless --data-dir :memory: --scene MainMenu --run 0.1 \
  --screenshot "5:$work/never.png"
without_sdl "a level proof" --prove "$level"
drawn=$(loaded --headless --data-dir :memory: --scene MainMenu --run 0.0166 --screenshot "0:$work/title.png")
grep -q 'libSDL2' <<<"$drawn" || { echo "a run that drew did not load SDL"; exit 1; }
[[ -s $work/title.png ]] || { echo "the drawn run saved no picture"; exit 1; }
echo "undrawn, logging and proving: no SDL; drawn: SDL loaded and the picture saved"
