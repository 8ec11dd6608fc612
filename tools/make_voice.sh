#!/usr/bin/env bash
# Writes the talking clock's 24 voice clips, resources/voice/<clip>.wav, with the
# Turkish voice of espeak-ng and sox. The clips are committed, so a build needs
# neither tool; run this only to change a clip. The same tools give byte-identical
# files on every run.
#
# Every clip must end before the clock starts the next one, which it does after a
# fixed duration per clip: the speech is made to fit that duration, with a margin.
set -euo pipefail
export LC_ALL=C.UTF-8

readonly margin_ms=30            # the speech ends at least this long before the next clip
readonly target_rms_db=-20       # speech level, evened across clips...
readonly peak_ceiling_db=-3      # ...unless a peak would rise above this
readonly slowest_rate=140        # words per minute; slower is clearer, but must fit
readonly fastest_rate=190
readonly rate_step=5

# clip|layout|duration the clock allows, ms|text
# The introduction, the tens and zero end with a comma for the rising "more to come"
# tune; the units and the sentences keep the falling one. [['ytS]] is "üç", which
# espeak would say as "öç".
readonly clips=(
  "1|stereo|510|bir"
  "2|stereo|450|iki"
  "3|stereo|600|[['ytS]]"
  "4|stereo|610|dört"
  "5|stereo|570|beş"
  "6|stereo|720|altı"
  "7|stereo|500|yedi"
  "8|stereo|740|sekiz"
  "9|stereo|710|dokuz"
  "10|stereo|340|on,"
  "20|stereo|610|yirmi,"
  "30|stereo|650|otuz,"
  "40|stereo|640|kırk,"
  "50|stereo|540|elli,"
  "100|stereo|1000|Saat,"
  "1000|stereo|690|sıfır,"
  "501|stereo|4000|Bilginize sunarım, iyi çalışmalar."
  "500|mono|8500|Günaydın! Bilgisayarınız açıldı. Size verimli ve güzel bir gün dilerim."
  "502|mono|8600|İyi günler! Bilgisayarınız açıldı. Öğle arasında biraz dinlenmeyi unutmayın."
  "503|mono|8500|İyi akşamlar! Bilgisayarınız açıldı. Size huzurlu ve keyifli bir akşam dilerim."
  "504|mono|12500|İyi geceler! Bilgisayarınız açıldı. Saat epey geç oldu; gözlerinizi fazla yormayın. Size sakin ve huzurlu bir gece dilerim."
  "505|mono|5500|Saati az önce söyledim. Lütfen bir dakika sonra yeniden sorun."
  "506|mono|2150|Ben hâlâ buradayım."
  "507|mono|2150|Zaman akıp gidiyor."
)

# The clips that are chained into a spoken time share one rate, so that the
# introduction, the tens and the units sound like one sentence.
is_time_word() { (($1 <= 100 || $1 == 1000)); }

die() {
  echo "make_voice: $*" >&2
  exit 1
}

ensure_tools() {
  command -v espeak-ng >/dev/null && command -v sox >/dev/null && return
  (($(id -u) == 0)) || die "espeak-ng and sox are needed (apt-get install espeak-ng sox)"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends espeak-ng sox >/dev/null
}

# speak RATE TEXT OUT: the speech, trimmed of the silence at its two ends only (the
# stop in "kırk" is true silence and must stay), at 44100 Hz mono in float.
speak() {
  espeak-ng -v tr -s "$1" -w "$work/raw.wav" "$2"
  sox "$work/raw.wav" -e floating-point -b 32 "$3" \
    silence 1 0.01 0.1% reverse silence 1 0.01 0.1% reverse rate -v 44100
}

# fits FILE DURATION_MS: the speech ends at least margin_ms before the next clip.
fits() {
  local samples
  samples=$(soxi -s "$1")
  ((samples * 1000 <= ($2 - margin_ms) * 44100))
}

# slowest_fitting_rate DURATION_MS TEXT
slowest_fitting_rate() {
  local rate
  for ((rate = slowest_rate; rate <= fastest_rate; rate += rate_step)); do
    speak "$rate" "$2" "$work/try.wav"
    if fits "$work/try.wav" "$1"; then
      echo "$rate"
      return
    fi
  done
  return 1
}

# shellcheck source=tools/level.sh
source "$(dirname "$0")/level.sh"

# le32 N: N as four bytes, little-endian.
le32() {
  # shellcheck disable=SC2059  # the format is the bytes themselves
  printf "$(printf '\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) \
    $((($1 >> 24) & 255)))"
}

# info_text ID SIZE TEXT: one INFO entry whose text is NUL-padded to SIZE bytes.
info_text() {
  ((${#3} < $2)) || die "INFO text too long: $3"
  printf '%s' "$1"
  le32 "$2"
  printf '%s' "$3"
  head -c $(($2 - ${#3})) /dev/zero
}

# append_info FILE CLIP: a closing LIST/INFO chunk of 66 bytes, with the RIFF size
# grown to match.
append_info() {
  {
    printf 'LIST'
    le32 66
    printf 'INFO'
    info_text INAM 22 "BeLMoRa RazI ses $2"
    info_text ISFT 24 "espeak-ng tr, sox"
  } >>"$1"
  le32 $(($(stat -c %s "$1") - 8)) | dd of="$1" bs=1 seek=4 conv=notrunc status=none
}

ensure_tools
out_dir=$(cd "$(dirname "$0")/.." && pwd)/resources/voice
mkdir -p "$out_dir"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A rate_of
time_rate=$slowest_rate
for entry in "${clips[@]}"; do
  IFS='|' read -r clip _ duration text <<<"$entry"
  rate=$(slowest_fitting_rate "$duration" "$text") ||
    die "clip $clip does not fit in $duration ms even at $fastest_rate words a minute"
  rate_of[$clip]=$rate
  if is_time_word "$clip" && ((rate > time_rate)); then time_rate=$rate; fi
done

printf '%-5s %-6s %5s %9s %9s %7s  %s\n' clip layout rate length_ms allowed gain_dB phonemes
for entry in "${clips[@]}"; do
  IFS='|' read -r clip layout duration text <<<"$entry"
  rate=${rate_of[$clip]}
  if is_time_word "$clip"; then rate=$time_rate; fi
  speak "$rate" "$text" "$work/speech.wav"
  fits "$work/speech.wav" "$duration" || die "clip $clip does not fit at $rate words a minute"
  gain=$(level_gain_db "$work/speech.wav" "$target_rms_db" "$peak_ceiling_db")
  channels=1
  [[ $layout == stereo ]] && channels=2
  # No dither: the silence stays digital silence and a re-run gives the same bytes.
  sox -D "$work/speech.wav" -e signed-integer -b 16 "$work/clip.wav" gain "$gain" \
    channels "$channels"
  append_info "$work/clip.wav" "$clip"
  mv "$work/clip.wav" "$out_dir/$clip.wav"
  printf '%-5s %-6s %5s %9s %9s %7s  %s\n' "$clip" "$layout" "$rate" \
    "$(soxi -D "$out_dir/$clip.wav" | awk '{ printf "%.0f", $1 * 1000 }')" "$duration" "$gain" \
    "$(espeak-ng -v tr -q -x "$text" | tr '\n' ' ')"
done
