#!/usr/bin/env bash
# The voice at a level of its own: with the level at 50 in the INI file, every
# clip of a requested announcement is heard at half its recorded loudness
# (each sample within rounding of half the exe's own), and none is heard as
# recorded; with the level at 100, the clips are the exe's own, byte for byte.
source "$(dirname "$0")/lib.sh"
case_begin voice_volume "${1:-}"

INI_FILE="Belmora Razi.ini"
level_in_ini() { printf '[Ses]\r\nDuzey=%s\r\n' "$1" >"$APP_DIR/$INI_FILE"; }
heard_at() { python3 "$WINE_TESTS/volume_check.py" "$EXE_DIR/$PROGRAM" "$SOUND_DIR" "$1"; }
heard_at_is() { [[ $(heard_at "$1") == "$2" ]]; }
none_as_recorded() { ! grep -qx '[0-9][0-9]*' <<<"$(clips_heard)"; }

# Every hour, no balloon, speech on: no announcement of its own in the case's
# half minute, unless it runs across the hour, which it waits out.
records 1000 >"$APP_DIR/$SETTINGS_FILE"
[[ $(date +%M) != 59 ]] || before_next_minute 59
before_next_minute 40

# say_the_time: a start, then "Saati Söyle..!".
say_the_time() {
  prog_in_tray
  expected=$(spoken_clips "$(date +%H%M)")
  drv command "$MENU_SAY"
}

level_in_ini 50
check "at 50 %: \"Saati Söyle..!\" is chosen" say_the_time
check "every clip is heard at half its loudness: ${expected//$'\n'/ }" \
  wait_for 15 heard_at_is 50 "$expected"
heard_at_is 50 "$expected" || log "heard at 50 %: $(heard_at 50 | tr '\n' ' ')"
check "and none as recorded" none_as_recorded
check "the exit command is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10

rm -f "$SOUND_DIR"/*.raw
level_in_ini 100
check "at 100 %: \"Saati Söyle..!\" is chosen" say_the_time
check "the clips are the exe's own, byte for byte: ${expected//$'\n'/ }" \
  wait_for 15 heard_is "$expected"
heard_is "$expected" || log "heard: $(clips_heard | tr '\n' ' ')"
check "the exit command is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10
