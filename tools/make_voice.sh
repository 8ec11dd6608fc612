#!/usr/bin/env bash
# Writes the talking clock's voice clips, resources/voice/<clip>.wav, with the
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
# espeak would say as "öç"; the other [[...]] are likewise words whose "ü" it would
# say as "ö", and "bugün", whose stress it would put on the last syllable.
# The clips from 1200 on are new to the format and mono, as the sentences are; each
# is given its speech at the shared rate and some 50 ms, which
# settings/SesParcalariEk.h repeats for the clock (a unit test holds the two equal).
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
  # The everyday wording, 1200-1299: "Saat ikiyi beş geçiyor.", "Akşam saat yedi
  # buçuk.". A part of the day and "saat" are one clip, as they are one breath;
  # so are "tam" or "buçuk" with their hour. The minutes are the clips above,
  # save 10 and 20 before the verb, which fall.
  "1200|mono|490|Saat,"
  "1201|mono|830|Gece saat,"
  "1202|mono|960|Sabah saat,"
  "1203|mono|920|Öğlen saat,"
  "1204|mono|1520|Öğleden sonra saat,"
  "1205|mono|1030|Akşam saat,"
  "1206|mono|970|Gece yarısı."
  # The hour in the accusative (minutes past), then in the dative (minutes to).
  "1211|mono|460|biri,"
  "1212|mono|590|ikiyi,"
  "1213|mono|460|[[ytS'y]],"
  "1214|mono|500|[[dWRd'y]],"
  "1215|mono|500|beşi,"
  "1216|mono|640|altıyı,"
  "1217|mono|620|yediyi,"
  "1218|mono|710|sekizi,"
  "1219|mono|630|dokuzu,"
  "1220|mono|440|onu,"
  "1221|mono|740|on biri,"
  "1222|mono|750|on ikiyi,"
  "1231|mono|470|bire,"
  "1232|mono|630|ikiye,"
  "1233|mono|450|üçe,"
  "1234|mono|530|dörde,"
  "1235|mono|520|beşe,"
  "1236|mono|640|altıya,"
  "1237|mono|660|yediye,"
  "1238|mono|720|sekize,"
  "1239|mono|660|dokuza,"
  "1240|mono|460|ona,"
  "1241|mono|750|on bire,"
  "1242|mono|790|on ikiye,"
  # The hour on the hour, and at half past (12:30 and 0:30 are "yarım.").
  "1251|mono|670|tam bir."
  "1252|mono|640|tam iki."
  "1253|mono|560|tam [['ytS]]."
  "1254|mono|740|tam dört."
  "1255|mono|680|tam beş."
  "1256|mono|660|tam altı."
  "1257|mono|750|tam yedi."
  "1258|mono|890|tam sekiz."
  "1259|mono|860|tam dokuz."
  "1260|mono|570|tam on."
  "1261|mono|850|tam on bir."
  "1262|mono|810|tam on iki."
  "1271|mono|780|bir buçuk."
  "1272|mono|880|iki buçuk."
  "1273|mono|820|[['ytS]] buçuk."
  "1274|mono|880|dört buçuk."
  "1275|mono|820|beş buçuk."
  "1276|mono|900|altı buçuk."
  "1277|mono|920|yedi buçuk."
  "1278|mono|1050|sekiz buçuk."
  "1279|mono|970|dokuz buçuk."
  "1280|mono|810|on buçuk."
  "1281|mono|1050|on bir buçuk."
  # What follows the hour and the minutes.
  "1290|mono|690|geçiyor."
  "1291|mono|440|var."
  "1292|mono|630|çeyrek"
  "1293|mono|570|yarım."
  "1294|mono|360|on"
  "1295|mono|550|yirmi"
  # The date, 1300-1399: "Bugün otuz bir Aralık iki bin yirmi altı, Perşembe.",
  # the numbers from the clips above. A month is 1300 + its number, a weekday
  # 1320 + its number from Monday, a tens past 50 1300 + its value.
  "1300|mono|500|[[b'ugyn]],"
  "1301|mono|510|Ocak,"
  "1302|mono|600|Şubat,"
  "1303|mono|500|Mart,"
  "1304|mono|550|Nisan,"
  "1305|mono|550|Mayıs,"
  "1306|mono|740|Haziran,"
  "1307|mono|600|Temmuz,"
  "1308|mono|690|Ağustos,"
  "1309|mono|570|[[Ejl'yl]],"
  "1310|mono|530|Ekim,"
  "1311|mono|540|Kasım,"
  "1312|mono|620|Aralık,"
  "1321|mono|870|Pazartesi."
  "1322|mono|530|Salı."
  "1323|mono|870|Çarşamba."
  "1324|mono|830|Perşembe."
  "1325|mono|420|Cuma."
  "1326|mono|810|Cumartesi."
  "1327|mono|570|Pazar."
  "1330|mono|440|[[j'yz]],"
  "1331|mono|400|bin,"
  "1360|mono|620|altmış,"
  "1370|mono|640|yetmiş,"
  "1380|mono|650|seksen,"
  "1390|mono|590|doksan,"
)

# The clips that are chained into a spoken time or date share one rate, so that
# the introduction, the tens and the units sound like one sentence.
is_time_word() { (($1 <= 100 || $1 == 1000 || ($1 >= 1200 && $1 <= 1399))); }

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
