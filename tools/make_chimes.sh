#!/usr/bin/env bash
# Writes the built-in chimes and the hour strike, resources/chimes/<name>.wav, with
# sox. The files are committed, so a build needs no sox; run this only to change a
# sound. Without dither (-D) the same sox gives byte-identical files on every run.
#
# A chime is struck partials that die away: sine waves at a bell's inharmonic
# ratios, with a fast attack and an exponential decay that rings to the end of the
# clip, mixed and then levelled as one. Every length is a whole number of
# milliseconds (10 ms is 441 samples), because the clock starts a chime exactly its
# length before the minute; its last 200 ms close to silence, so a voice that
# starts a few milliseconds before the chime's end cuts nothing heard.
set -euo pipefail
export LC_ALL=C.UTF-8

# The chimes sit a little under the voice, whose clips have an RMS of -20 dBFS:
# a bell's ring is loud at its stroke and its RMS is spread over the fade.
readonly target_rms_db=-25
readonly peak_ceiling_db=-3
readonly rate=44100

die() {
  echo "make_chimes: $*" >&2
  exit 1
}

command -v sox >/dev/null || die "sox is needed (apt-get install sox)"
out_dir=$(cd "$(dirname "$0")/.." && pwd)/resources/chimes
mkdir -p "$out_dir"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# stroke OUT LENGTH_S RING_S PARTIAL...: one stroke, mono float, each partial
# "frequency:gain_dB". The decay would reach silence after RING_S, longer than the
# stroke, which closes over its last 200 ms instead.
stroke() {
  local out=$1 length=$2 ring=$3
  shift 3
  local synth=() gains=() i=0 partial
  for partial in "$@"; do
    synth+=(sine "${partial%%:*}")
    gains+=("$((++i))v$(awk -v db="${partial##*:}" 'BEGIN { printf "%.4f", 10 ^ (db / 20) }')")
  done
  # remix takes the partials' channels into one, each at its own level.
  sox -D -n -r "$rate" -e floating-point -b 32 -c "${#synth[@]}" "$out" \
    synth "$length" "${synth[@]}" remix "$(
      IFS=,
      echo "${gains[*]}"
    )" fade l 0.004 "$ring" "$ring" fade t 0 "$length" 0.2
}

# later IN OUT DELAY_S LENGTH_S: the stroke moved later, within a clip of LENGTH_S.
later() {
  sox -D "$1" "$2" pad "$3" trim 0 "$4"
}

# mix OUT IN...: strokes sounding together, at half their level, so that the sum
# cannot clip before it is levelled.
mix() {
  local out=$1
  shift
  local inputs=() f
  for f in "$@"; do inputs+=(-v 0.5 "$f"); done
  sox -D -m "${inputs[@]}" "$out"
}

# shellcheck source=tools/level.sh
source "$(dirname "$0")/level.sh"

# finish NAME SOURCE LENGTH_S: levelled, 16-bit mono at the clips' rate (a second
# channel would only double the exe's share of it), cut to exactly its length.
finish() {
  local gain
  gain=$(level_gain_db "$2" "$target_rms_db" "$peak_ceiling_db")
  sox -D "$2" -e signed-integer -b 16 "$work/out.wav" gain "$gain" channels 1 trim 0 "$3"
  mv "$work/out.wav" "$out_dir/$1.wav"
  printf '%-10s %6s ms %7s dB gain  ' "$1" "$(soxi -s "$out_dir/$1.wav" |
    awk -v r="$rate" '{ printf "%.0f", $1 * 1000 / r }')" "$gain"
  sox "$out_dir/$1.wav" -n stats 2>&1 | awk '
    $1 == "RMS" && $2 == "lev" { rms = $4 }
    $1 == "Pk" && $2 == "lev" { pk = $4 }
    END { printf "RMS %s dBFS, peak %s dBFS\n", rms, pk }'
}

# Ding-dong: a doorbell's falling third, E5 then C5, the second stroke 0.65 s later.
stroke "$work/ding.wav" 2.0 3.2 659.25:0 1318.5:-12 1977.8:-20
stroke "$work/dong.raw.wav" 1.35 2.4 523.25:0 1046.5:-12 1569.8:-20
later "$work/dong.raw.wav" "$work/dong.wav" 0.65 2.0
mix "$work/dingdong.wav" "$work/ding.wav" "$work/dong.wav"
finish dingdong "$work/dingdong.wav" 2.0

# Küçük çan: a small hand bell, its partials at a bell's ratios above A5.
stroke "$work/can.wav" 1.6 3.2 880:0 2217:-8 1320:-10 3520:-18
finish kucuk_can "$work/can.wav" 1.6

# Gong: low and wide, partials that beat against each other, a long ring.
stroke "$work/gong.wav" 3.0 5.0 98:0 147.5:-4 196.8:-8 265:-10 391.2:-14 523.7:-18
finish gong "$work/gong.wav" 3.0

# Üç nota: three rising strokes, C5 E5 G5, 0.45 s apart.
stroke "$work/n1.wav" 2.1 3.2 523.25:0 1046.5:-14
stroke "$work/n2.raw.wav" 1.65 2.6 659.25:0 1318.5:-14
stroke "$work/n3.raw.wav" 1.2 2.0 783.99:0 1568:-14
later "$work/n2.raw.wav" "$work/n2.wav" 0.45 2.1
later "$work/n3.raw.wav" "$work/n3.wav" 0.9 2.1
mix "$work/ucnota.wav" "$work/n1.wav" "$work/n2.wav" "$work/n3.wav"
finish uc_nota "$work/ucnota.wav" 2.1

# The hour strike: a wall clock's bell, struck once per hour on a 12-hour dial; the
# clock plays it again after its length, so its ring ends just as the next begins.
stroke "$work/vurus.wav" 1.5 3.0 440:0 880:-6 1108.7:-12 1661:-18
finish vurus "$work/vurus.wav" 1.5
