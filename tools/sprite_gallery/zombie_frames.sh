#!/bin/sh
# Writes the four zombie walking frames (assets/sprites/zombie_walk_0..3.svg) from one
# drawing: only the leg and arm angles and the body bob change between frames, so the
# frames stay in register. Edit the drawing here, not in the generated files.
# Legs hang from the hip at (40, HIP); HIP is chosen per frame so that the lowest point
# of the planted shoe, outline included, lies on the bottom edge (check with
# `sprite_gallery bounds`).
set -e
dir=${1:-$(cd "$(dirname "$0")/../../assets/sprites" && pwd)}
O="#2b1d3a"

leg() { # angle lift pants shoe skin
cat <<L
<g transform="translate(0 $HIP) rotate($1 40 0) translate(0 -$2)">
<path d="M32 -6 H48 V24 H32 Z" fill="$3" stroke="$O" stroke-width="5" stroke-linejoin="round"/>
<path d="M32 24 L35 21 L38 24 L42 20 L45 24 L48 22" fill="none" stroke="$O" stroke-width="3" stroke-linejoin="round"/>
<path d="M35 24 H45 V31 H35 Z" fill="$5" stroke="$O" stroke-width="4" stroke-linejoin="round"/>
<path d="M30 38 V34 Q30 29 36 29 H44 Q53 29 54 35 V38 Z" fill="$4" stroke="$O" stroke-width="5" stroke-linejoin="round"/>
</g>
L
}

arm() { # angle shoulderX shoulderY reach skin sleeve
x=$2; y=$3; r=$4
cat <<A
<g transform="rotate($1 $x $y)">
<path d="M$x $((y-6)) H$((x+r-6)) V$((y+6)) H$x Z" fill="$5" stroke="$O" stroke-width="5" stroke-linejoin="round"/>
<path d="M$((x+r-7)) $((y-5)) h7 M$((x+r-7)) $((y)) h8 M$((x+r-7)) $((y+5)) h6" stroke="$O" stroke-width="9" stroke-linecap="round"/>
<path d="M$((x+r-7)) $((y-5)) h7 M$((x+r-7)) $((y)) h8 M$((x+r-7)) $((y+5)) h6" stroke="$5" stroke-width="3.5" stroke-linecap="round"/>
<path d="M$((x-5)) $((y-8)) H$((x+12)) L$((x+15)) $((y-3)) L$((x+11)) $((y+1)) L$((x+14)) $((y+6)) L$((x+10)) $((y+9)) H$((x-5)) Z" fill="$6" stroke="$O" stroke-width="4.5" stroke-linejoin="round"/>
</g>
A
}

frame() { # n backLeg backLift frontLeg frontLift hip bob backArm frontArm
HIP=$6
bob=$7
{
echo '<svg xmlns="http://www.w3.org/2000/svg" width="80" height="130" viewBox="0 0 80 130">'
arm "$8" 36 $((60 + bob)) 38 "#6f9e43" "#4f5c9c"
leg "$2" "$3" "#4e3a2b" "#2e2a3a" "#6f9e43"
echo "<g transform=\"translate(0 $bob)\">"
cat <<B
<path d="M26 57 H54 Q59 72 57 90 H23 Q21 72 26 57 Z" fill="#6b7bd0" stroke="$O" stroke-width="5" stroke-linejoin="round"/>
<path d="M24 82 H56 V92 H24 Z" fill="#5f4a37" stroke="$O" stroke-width="5" stroke-linejoin="round"/>
<path d="M24.5 76 L29 84 L33 77 L38 85 L43 77 L48 84 L55.5 75" fill="none" stroke="$O" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"/>
<path d="M28 64 Q27 70 28 74" stroke="#96a3e6" stroke-width="4" stroke-linecap="round" fill="none"/>
<path d="M40 68 L46 72 L41 77 Z" fill="#8cc152" stroke="$O" stroke-width="3" stroke-linejoin="round"/>
<path d="M35 54 H46 V60 H35 Z" fill="#7fb34a" stroke="$O" stroke-width="4"/>
<path d="M19 35 Q17 13 39 12 Q61 12 61 33 Q62 50 50 56 Q39 60 28 55 Q19 50 19 35 Z" fill="#8cc152" stroke="$O" stroke-width="5" stroke-linejoin="round"/>
<path d="M21 41 Q27 54 45 55" stroke="#6f9e43" stroke-width="5" stroke-linecap="round" fill="none"/>
<path d="M27 20 Q34 15 44 16" stroke="#b8e07e" stroke-width="4" stroke-linecap="round" fill="none"/>
<path d="M30 13 L32 6 M38 12 L40 4 M46 13 L51 7" stroke="$O" stroke-width="4" stroke-linecap="round"/>
<circle cx="50" cy="30" r="8.5" fill="#fffbe6" stroke="$O" stroke-width="4"/>
<circle cx="53" cy="31" r="3.4" fill="$O"/>
<circle cx="35" cy="31" r="5.5" fill="#fffbe6" stroke="$O" stroke-width="4"/>
<circle cx="37" cy="32" r="2.2" fill="$O"/>
<path d="M32 42 Q46 57 59 40 Q50 46 32 42 Z" fill="#5a2a3a" stroke="$O" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M41 45 V50 H46.5 V45.6 M50 45.2 V49.5 H55 V43.6" fill="#fffbe6" stroke="$O" stroke-width="2.2" stroke-linejoin="round"/>
<path d="M23 27 L29 24 M24 23 L26 29" stroke="#4d7a2c" stroke-width="2.5" stroke-linecap="round"/>
B
echo "</g>"
leg "$4" "$5" "#5f4a37" "#3a3548" "#8cc152"
arm "$9" 44 $((66 + bob)) 33 "#8cc152" "#6b7bd0"
echo '</svg>'
} > "$dir/zombie_walk_$1.svg"
}

# n backLeg lift frontLeg lift hip bob backArm frontArm
frame 0  20 0 -20 0 87  0 -14 -2
frame 1  -6 6   0 0 90 -2 -10  1
frame 2 -20 0  20 0 87  0  -6  4
frame 3   0 0  -6 6 90 -2 -10  1
