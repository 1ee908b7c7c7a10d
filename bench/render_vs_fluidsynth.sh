#!/usr/bin/env bash
# CPU time of karaoke-render against fluidsynth's own fast file renderer on the same songs, with
# the same SoundFont, sample rate and gain, measured in one run. Prints the ratio (ours / peer).
# usage: render_vs_fluidsynth.sh KARAOKE_RENDER [FILE...]   (default: a spread of corpus songs)
set -euo pipefail
render=$1
shift
root=$(cd "$(dirname "$0")/.." && pwd)
corpus=${KARAOKE_CORPUS_DIR:-$root/../shared/corpus}
soundfont=${KARAOKE_SOUNDFONT:-/usr/share/sounds/sf2/TimGM6mb.sf2}
rate=48000
gain=0.3
if [ $# -eq 0 ]; then
  set -- "$corpus/dmidiplayer/haendel_hallelujah.mid" "$corpus/dmidiplayer/mozart_konigdernacht.mid" \
         "$corpus/dmidiplayer/twinkle.kar" "$corpus/dmidiplayer/Schubert_Standchen.mid"
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpu_seconds() {  # user + system CPU seconds of a command
  { /usr/bin/time -f "%U %S" -o "$scratch/time" "$@" >/dev/null 2>&1; } || true
  awk '{printf "%.3f", $1 + $2}' "$scratch/time"
}

ours_total=0
peer_total=0
printf '%-32s %10s %10s %8s\n' song ours_s fluid_s ratio
for file in "$@"; do
  ours=$(cpu_seconds "$render" --soundfont "$soundfont" --rate $rate "$file" "$scratch/ours.wav")
  peer=$(cpu_seconds fluidsynth -ni -q -F "$scratch/peer.wav" -r $rate -g $gain "$soundfont" "$file")
  printf '%-32s %10s %10s %8.3f\n' "$(basename "$file" | cut -c1-32)" "$ours" "$peer" \
    "$(echo "$ours / $peer" | bc -l)"
  ours_total=$(echo "$ours_total + $ours" | bc -l)
  peer_total=$(echo "$peer_total + $peer" | bc -l)
done
printf 'total CPU seconds: karaoke-render %.3f, fluidsynth -F %.3f, ratio %.3f (aim: at most 1.1)\n' \
  "$ours_total" "$peer_total" "$(echo "$ours_total / $peer_total" | bc -l)"
