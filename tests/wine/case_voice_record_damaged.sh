#!/usr/bin/env bash
# A damaged file in the user's pack never reaches the sound service: the
# recorder's "Dinle" on a 100.wav cut short after its header (a download
# that stopped, its data chunk claiming samples the file lacks) plays
# nothing, says in the window what is wrong with the file, and the clock
# runs on.
source "$(dirname "$0")/lib.sh"
case_begin voice_record_damaged "${1:-}"

VOICE_TITLE="Ses..."
RECORDER_TITLE="Kendi sesimi kaydet"
user_packs "Benim sesim"
sox -n -r 44100 -c 1 -b 16 "$PACK_DIR/100.wav" synth 1.5 sine 440 vol 0.3
truncate -s 4000 "$PACK_DIR/100.wav"

open_voice_window() { drv command "$MENU_VOICE_WINDOW" && drv wait-window "$VOICE_TITLE" 3000; }
open_recorder() {
  drv click "$VOICE_TITLE" "K&endi sesimi kaydet..." && drv wait-window "$RECORDER_TITLE" 3000
}
says() { drv children "$RECORDER_TITLE" | grep -qF "text=$1"; }
still_running() { kill -0 "$prog_pid" 2>/dev/null && [[ -n $(window_line "$RECORDER_TITLE" 1) ]]; }

# Every hour, no balloon: nothing of the clock's own in the case's minute.
records 1000 >"$APP_DIR/$SETTINGS_FILE"
[[ $(date +%M) != 59 ]] || before_next_minute 59
before_next_minute 30
check "the program starts into the tray" prog_in_tray
check "\"Ses...\" opens its window" open_voice_window
check "\"Kendi sesimi kaydet...\" opens the recorder" open_recorder
check "the damaged file of \"Saat,\" is told when it is shown" wait_for 3 says "100.wav: bozuk"
heard_before=$(clips_heard)
check "\"Dinle\" is pressed" drv click "$RECORDER_TITLE" "Di&nle"
sleep 2
shot damaged
check "the clock runs on, its recorder open" still_running
check "the window still tells why: 100.wav: bozuk" says "100.wav: bozuk"
check "nothing was played" test "$(clips_heard)" = "$heard_before"
check "no message box" no_error_box
check "the recorder closes" drv close "$RECORDER_TITLE"
check "the exit command is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10
