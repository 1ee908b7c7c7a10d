#!/usr/bin/env bash
# CPU time per second of rendered audio of karaoke-render against fluidsynth's own fast file
# renderer on the same songs, with the same SoundFont, sample rate and gain, measured in one
# run. The two make files of different lengths (ours ends with a tail for the last notes to
# die away), so each side's CPU seconds are divided by the seconds of audio it wrote.
# Prints the ratio (ours / peer).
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

audio_seconds() {  # length of a WAV file in seconds
  /usr/bin/python3 -c 'import sys, wave
with wave.open(sys.argv[1]) as w: print(f"{w.getnframes() / w.getframerate():.3f}")' "$1"
}

ours_cpu=0 ours_audio=0 peer_cpu=0 peer_audio=0
printf '%-32s %9s %9s %9s %9s %8s\n' song ours_cpu ours_wav fluid_cpu fluid_wav ratio
for file in "$@"; do
  ours=$(cpu_seconds "$render" --soundfont "$soundfont" --rate $rate "$file" "$scratch/ours.wav")
  peer=$(cpu_seconds fluidsynth -ni -q -F "$scratch/peer.wav" -r $rate -g $gain "$soundfont" "$file")
  ours_len=$(audio_seconds "$scratch/ours.wav")
  peer_len=$(audio_seconds "$scratch/peer.wav")
  printf '%-32s %9s %9s %9s %9s %8.3f\n' "$(basename "$file" | cut -c1-32)" "$ours" "$ours_len" \
    "$peer" "$peer_len" "$(echo "($ours / $ours_len) / ($peer / $peer_len)" | bc -l)"
  ours_cpu=$(echo "$ours_cpu + $ours" | bc -l)
  ours_audio=$(echo "$ours_audio + $ours_len" | bc -l)
  peer_cpu=$(echo "$peer_cpu + $peer" | bc -l)
  peer_audio=$(echo "$peer_audio + $peer_len" | bc -l)
done
printf 'CPU seconds per second of audio: karaoke-render %.4f, fluidsynth -F %.4f, ratio %.3f (aim: at most 1.1)\n' \
  "$(echo "$ours_cpu / $ours_audio" | bc -l)" "$(echo "$peer_cpu / $peer_audio" | bc -l)" \
  "$(echo "($ours_cpu / $ours_audio) / ($peer_cpu / $peer_audio)" | bc -l)"
