#!/usr/bin/env bash
# Export speed: a take mixed with its song into FLAC (the app's default) and into WAV, beside
# karaoke-render of the song alone, in seconds of audio written per second of wall time; each
# measured three times in turn, in one run, and the median printed. The take is the song's
# own render, so that it lasts as long as the song and the export mixes it all.
# usage: export_speed.sh KARAOKE_RENDER [SONG]   (default: a shipped song, built beside it)
set -euo pipefail
render=$1
song=${2:-$(dirname "$render")/../content/songs/Clementine - Percy Montrose.mid}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

wall_seconds() {  # elapsed seconds of a command, which must succeed
  /usr/bin/time -f "%e" -o "$scratch/time" "$@" >/dev/null 2>"$scratch/err" \
    || { cat "$scratch/err" >&2; exit 1; }
  cat "$scratch/time"
}

audio_seconds() {  # length of a WAV file in seconds
  /usr/bin/python3 -c 'import sys, wave
with wave.open(sys.argv[1]) as w: print(f"{w.getnframes() / w.getframerate():.3f}")' "$1"
}

median() { printf '%s\n' "$@" | sort -g | sed -n 2p; }

"$render" "$song" "$scratch/take.wav"
"$render" --take "$scratch/take.wav" "$song" "$scratch/mix.wav"
song_audio=$(audio_seconds "$scratch/take.wav")
mix_audio=$(audio_seconds "$scratch/mix.wav")

alone=() flac=() wav=()
for run in 1 2 3; do
  alone+=("$(wall_seconds "$render" "$song" "$scratch/alone.wav")")
  flac+=("$(wall_seconds "$render" --take "$scratch/take.wav" "$song" "$scratch/mix.flac")")
  wav+=("$(wall_seconds "$render" --take "$scratch/take.wav" "$song" "$scratch/mix.wav")")
done

speed() { echo "$1 / $(median "${@:2}")" | bc -l; }
printf '%s: %.1f s of song, %.1f s of mix (median of 3 runs each)\n' "$(basename "$song")" \
  "$song_audio" "$mix_audio"
printf 'song alone (karaoke-render):  %6.1f s of audio per second\n' "$(speed "$song_audio" "${alone[@]}")"
printf 'take export to FLAC:          %6.1f s of audio per second (aim: at least 30)\n' \
  "$(speed "$mix_audio" "${flac[@]}")"
printf 'take export to WAV:           %6.1f s of audio per second (aim: at least 30)\n' \
  "$(speed "$mix_audio" "${wav[@]}")"
