#!/bin/sh
# Builds the sprite gallery and renders the sheets into OUT (default /tmp/sprite_gallery):
#   sheet_1x.png, sheet_2x.png, sheet_half.png (readability at 50%), scene.png.
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-/tmp/sprite_gallery}
mkdir -p "$out"
g++ -std=c++20 -O1 -Wall -Wextra -o "$out/sprite_gallery" "$here/sprite_gallery.cpp" \
    $(pkg-config --cflags --libs sdl2 SDL2_image)
"$out/sprite_gallery" sheet "$root/assets/sprites" "$out/sheet_1x.png" 1 300
"$out/sprite_gallery" sheet "$root/assets/sprites" "$out/sheet_2x.png" 2 400 > /dev/null
"$out/sprite_gallery" sheet "$root/assets/sprites" "$out/sheet_half.png" 0.5 150 > /dev/null
"$out/sprite_gallery" scene "$root/assets/sprites" "$out/scene.png"
echo "written to $out"
