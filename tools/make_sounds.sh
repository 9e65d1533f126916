#!/usr/bin/env bash
# Remakes every game sound in assets/sound/ from sox synthesis, so the clips can be changed
# and rebuilt without any recorded material. Needs sox with Vorbis support (libsox-fmt-all).
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/assets/sound"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
R=44100
S="-r $R -c 1"

fx() {  # name, sox synth arguments and effects...
    local name=$1; shift
    sox -n $S "$tmp/$name.wav" "$@"
    sox "$tmp/$name.wav" -c 2 "$out/$name.ogg" norm -3
}

# Interface click: a short, bright tick.
fx click synth 0.05 sine 1800 fade 0 0.05 0.04 gain -4
# Page push: a soft whoosh upwards.
fx push synth 0.22 pinknoise band 1200 800 fade 0.02 0.22 0.15
# Slurp: a wobbling downward gulp.
fx slurp synth 0.45 sine 620-180 tremolo 18 70 fade 0.01 0.45 0.12
# Explosion: a low noise burst with a fast decay.
fx explosion synth 0.9 brownnoise lowpass 900 fade 0 0.9 0.8 overdrive 8 gain -2
# Pour: crumbling grit.
fx pour synth 0.5 pinknoise highpass 600 lowpass 5000 tremolo 23 80 fade 0.01 0.5 0.35
# Fuse: the hiss of a lit fuse, as long as it burns (1.5 s).
fx fuse synth 1.5 pinknoise highpass 2500 lowpass 9000 tremolo 31 45 fade 0.02 1.5 0.05 gain -3
# Thud: a boulder landing, a dull low knock.
fx thud synth 0.35 sine 110-45 brownnoise mix lowpass 700 fade 0 0.35 0.3 overdrive 4
# Walk: a soft shuffle (kept for completeness; no level plays it).
fx walk synth 0.18 brownnoise lowpass 500 fade 0.01 0.18 0.1
# Stars: three rising chimes.
fx star0 synth 0.35 pluck E5 fade 0 0.35 0.3
fx star1 synth 0.35 pluck G#5 fade 0 0.35 0.3
sox -n $S "$tmp/s2a.wav" synth 0.5 pluck B5
sox -n $S "$tmp/s2b.wav" synth 0.5 pluck E6
sox -m "$tmp/s2a.wav" "$tmp/s2b.wav" "$tmp/star2.wav" fade 0 0.5 0.45
sox "$tmp/star2.wav" -c 2 "$out/star2.ogg" norm -3

# Applause: layered noise bursts with a little swell.
for i in 0 1 2 3 4 5; do
    sox -n $S "$tmp/clap$i.wav" synth 1.6 whitenoise band $((1500 + i * 300)) 900 tremolo $((13 + i * 3)) 90 fade 0.1 1.6 0.6
done
sox -m "$tmp"/clap*.wav "$tmp/applaud.wav"
sox "$tmp/applaud.wav" -c 2 "$out/applaud.ogg" norm -4

# Purchase: two bright coin pings and a sparkle on top, played when a skin is bought.
sox -n $S "$tmp/p1.wav" synth 0.12 square B5 gain -14 fade 0 0.12 0.06
sox -n $S "$tmp/p2.wav" synth 0.45 square E6 gain -14 fade 0 0.45 0.35
sox "$tmp/p1.wav" "$tmp/p2.wav" "$tmp/pcoin.wav"
sox -n $S "$tmp/psp.wav" synth 0.57 pluck E7 gain -8 fade 0.1 0.57 0.4
sox -m "$tmp/pcoin.wav" "$tmp/psp.wav" "$tmp/purchase.wav"
sox "$tmp/purchase.wav" -c 2 "$out/purchase.ogg" norm -3

# Not enough coins: two low, dull blips falling a step, played when a purchase is refused.
sox -n $S "$tmp/n1.wav" synth 0.09 square D4 gain -12 lowpass 1500 fade 0 0.09 0.03
sox -n $S "$tmp/n2.wav" synth 0.16 square A3 gain -12 lowpass 1500 fade 0 0.16 0.1
sox "$tmp/n1.wav" "$tmp/n2.wav" "$tmp/nocoins.wav"
sox "$tmp/nocoins.wav" -c 2 "$out/nocoins.ogg" norm -6

# Game over: a falling three-note phrase.
sox -n $S "$tmp/g1.wav" synth 0.3 triangle G4 fade 0 0.3 0.05
sox -n $S "$tmp/g2.wav" synth 0.3 triangle E4 fade 0 0.3 0.05
sox -n $S "$tmp/g3.wav" synth 0.8 triangle C4 tremolo 6 30 fade 0 0.8 0.5
sox "$tmp/g1.wav" "$tmp/g2.wav" "$tmp/g3.wav" "$tmp/gameover.wav"
sox "$tmp/gameover.wav" -c 2 "$out/gameover.ogg" norm -3

# Background music: a light, slightly spooky loop of 16 bars (32 s) in A minor.
bpm=120
beat=$(echo "60/$bpm" | bc -l)
half=$(echo "$beat/2" | bc -l)
chords=("A3 C4 E4 C4" "F3 A3 C4 A3" "C3 E3 G3 E3" "G3 B3 D4 B3" "A3 C4 E4 A4" "D3 F3 A3 F3" "E3 G#3 B3 E4" "E3 G#3 B3 G#3")
bass=(A2 F2 C2 G2 A2 D2 E2 E2)
melody=("E5 - C5 - A4 - B4 C5" "A4 - F4 - A4 - C5 -" "G4 - E4 G4 C5 - B4 A4" "B4 - D5 - B4 - G4 -"
        "C5 - E5 - A5 - G5 E5" "F5 - D5 - A4 - F4 -" "E5 - B4 - G#4 - B4 -" "E5 - - - - - - -")
arp=() ; mel=() ; low=()
n=0
for bar in 0 1 2 3 4 5 6 7 0 1 2 3 4 5 6 7; do
    for k in 0 1; do
        for note in ${chords[$bar]}; do
            sox -n $S "$tmp/a$n.wav" synth "$half" pluck "$note" gain -12 fade 0 "$half" 0.1
            arp+=("$tmp/a$n.wav"); n=$((n + 1))
        done
    done
    sox -n $S "$tmp/b$n.wav" synth $(echo "$beat*4" | bc -l) sine "${bass[$bar]}" gain -14 fade 0.02 $(echo "$beat*4" | bc -l) 0.3
    low+=("$tmp/b$n.wav"); n=$((n + 1))
    for note in ${melody[$bar]}; do
        if [ "$note" = "-" ]; then
            sox -n $S "$tmp/m$n.wav" trim 0 "$half"
        else
            sox -n $S "$tmp/m$n.wav" synth "$half" triangle "$note" gain -18 fade 0.01 "$half" 0.12
        fi
        mel+=("$tmp/m$n.wav"); n=$((n + 1))
    done
done
sox "${arp[@]}" "$tmp/arp.wav"
sox "${low[@]}" "$tmp/low.wav"
sox "${mel[@]}" "$tmp/mel.wav"
sox -m "$tmp/arp.wav" "$tmp/low.wav" "$tmp/mel.wav" "$tmp/bg.wav" reverb 30 50 60
sox "$tmp/bg.wav" -c 2 "$out/bgmusic.ogg" norm -6 trim 0 32
echo "sounds written to $out"
