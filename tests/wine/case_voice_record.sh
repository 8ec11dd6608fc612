#!/usr/bin/env bash
# A take recorded from a known input lands as a pack clip: the recorder,
# opened from "Ses...", records the default input device (ALSA's file
# plugin behind a copy plugin, fed silence, a 1000 Hz tone and a silence
# longer than the clip's limit), stops by itself, and writes
# %APPDATA%\BeLMoRa RazI\Sesler\Benim sesim\100.wav: 44100 Hz 16-bit mono,
# the tone's frequency, levelled to about -20 dBFS RMS with its peak below
# -3 dBFS, and its silent ends trimmed. Wine's capture runs faster than real
# time and drops part of the input, so neither length nor timing is checked.
source "$(dirname "$0")/lib.sh"
case_begin voice_record "${1:-}"

VOICE_TITLE="Ses..."
RECORDER_TITLE="Kendi sesimi kaydet"
python3 "$WINE_TESTS/take_check.py" MAKE "$case_dir/in.raw"
cat >"$case_dir/asound.conf" <<EOF
pcm.filecap {
  type file
  slave { pcm { type null } }
  file "/dev/null"
  infile "$case_dir/in.raw"
  format "raw"
}
pcm.!default {
  type asym
  playback.pcm {
    type file
    slave { pcm { type null } }
    file "|sh $case_dir/capture.sh %r %c %b"
    format "raw"
  }
  capture.pcm { type copy; slave.pcm "filecap" }
}
EOF

appdata=$(w winepath -u "$(w cmd /c 'echo %APPDATA%' | tr -d '\r')" | tr -d '\r')
clip="$appdata/BeLMoRa RazI/Sesler/Benim sesim/100.wav"
rm -f "$clip"
take() { python3 "$WINE_TESTS/take_check.py" CHECK "$clip"; }
value() { take | awk -v k="$1" '$1 == k { $1 = ""; sub(/^ /, ""); print }'; }
between() { awk -v v="$(value "$1")" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v >= lo && v <= hi) }'; }
open_voice_window() { drv command "$MENU_VOICE_WINDOW" && drv wait-window "$VOICE_TITLE" 3000; }
open_recorder() {
  drv click "$VOICE_TITLE" "K&endi sesimi kaydet..." && drv wait-window "$RECORDER_TITLE" 3000
}
ends_trimmed() { between lead 0 20 && between tail 0 20; }

# Every hour, no balloon: nothing of the clock's own in the case's minute.
records 1000 >"$APP_DIR/$SETTINGS_FILE"
[[ $(date +%M) != 59 ]] || before_next_minute 59
check "the program starts into the tray" prog_in_tray
check "\"Ses...\" opens its window" open_voice_window
shot voice-window
check "\"Kendi sesimi kaydet...\" opens the recorder" open_recorder
# The recorder alone on the screen, for the guide's picture.
check "\"Ses...\" closes, the recorder stays" \
  eval 'drv close "$VOICE_TITLE" && drv wait-gone "$VOICE_TITLE" 3000'
shot recorder
check "a take of \"Saat,\" is started" drv click "$RECORDER_TITLE" "Kayda &başla"
check "it stops by itself and lands in the user's pack" wait_for 30 test -s "$clip"
[[ -s $clip ]] && take >&2
check "as 44100 Hz 16-bit mono PCM" test "$(value format)" = "1 1 44100 16"
check "the tone's frequency, 1000 Hz" between frequency 990 1010
check "levelled to about -20 dBFS RMS" between rms -21.5 -18.5
check "its peak below -3 dBFS" between peak -99 -3.0
check "its silent ends trimmed" ends_trimmed
check "the recorder closes" drv close "$RECORDER_TITLE"
check "the exit command is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10
