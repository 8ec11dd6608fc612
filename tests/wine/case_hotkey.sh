#!/usr/bin/env bash
# The key combination from the keyboard: with Ctrl+Shift+Alt+S saved in the
# INI file, the combination pressed on the X server's keyboard while the
# clock runs asks for the time as "Saati Söyle..!" does, and pressed again
# within the minute it is answered with clip 505. When another program holds
# the combination at the start, the balloon says so, and the clock runs on.
#
# Wine takes a combination from the keys that reach its own windows: the
# keyboard focus is put on the Wine desktop (a user at work there); keys sent
# within about a second of that focus change are not yet taken as a
# combination, so the case lets it settle first.
source "$(dirname "$0")/lib.sh"
case_begin hotkey "${1:-}"

CTRL_SHIFT_ALT=7 KEY_S=0x53
printf '[Kisayol]\r\nSaatiSoyle=Ctrl+Shift+Alt+S\r\n' >"$APP_DIR/Belmora Razi.ini"
# Every hour, no balloon, speech on; the case waits out a turn of the hour.
records 1000 >"$APP_DIR/$SETTINGS_FILE"
[[ $(date +%M) != 59 ]] || before_next_minute 59
before_next_minute 45

focus_desktop() {
  xdotool windowfocus --sync "$(xdotool search --name "Wine desktop" | head -n 1)" && sleep 3
}
press() { xdotool key ctrl+shift+alt+s; }
tip_texts() { drv tooltips 6000 | sed -n 's/^.* text=//p'; }
told_held() { tip_texts | grep -qF "Ctrl+Shift+Alt+S tuşlarını başka bir program kullanıyor."; }

check "the clock starts" prog_in_tray
check "the keyboard is at the Wine desktop" focus_desktop
expected=$(spoken_clips "$(date +%H%M)")
check "the combination is pressed" press
check "the time is spoken: ${expected//$'\n'/ }" wait_for 12 heard_is "$expected"
heard_is "$expected" || log "heard: $(clips_heard | tr '\n' ' ')"
check "pressed again within the minute" press
check "it is answered with clip 505" wait_for 4 heard_is "$expected"$'\n'505
check "no balloon told of the combination" test -z "$(tip_texts)"
check "the exit command is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10

rm -f "$SOUND_DIR"/*.raw
holder_log=$case_dir/holder.log
drv hold-hotkey "$CTRL_SHIFT_ALT" "$KEY_S" 30000 >"$holder_log" &
holder=$!
check "another program holds the combination" wait_for 5 grep -qx held "$holder_log"
check "the clock starts again" prog_in_tray
check "the balloon tells that another program holds it" told_held
shot held
check "no message box" test -z "$(drv dialog "$APP_TITLE" 500)"
expected=$(spoken_clips "$(date +%H%M)")
check "the clock runs on: \"Saati Söyle..!\" is answered" drv command "$MENU_SAY"
check "with the time: ${expected//$'\n'/ }" wait_for 12 heard_is "$expected"
check "the exit command is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10
end_child "$holder"
