#!/usr/bin/env bash
# A settings file that another program holds shut while the clock starts:
# the clock says so once, as it reads its settings before the first tick;
# once the file is let go, the clock opens it at the next second 00 by itself
# and speaks the time as it says (every minute, speech on), with no other box.
source "$(dirname "$0")/lib.sh"
case_begin settings_locked "${1:-}"

STORED=4100
records "$STORED" >"$APP_DIR/$SETTINGS_FILE"
file=$(w winepath -w "$APP_DIR/$SETTINGS_FILE" | tr -d '\r')

# The hold, the start and the splash end well before the next second 00.
before_next_minute 20
now=$(date +%s)
minute=$((now - now % 60 + 60))
expected=$(spoken_clips "$(date -d "@$minute" +%H%M)")

drv hold "$file" 8000 >"$case_dir/hold.out" &
hold_pid=$!
check "another program holds the file shut" wait_for 5 grep -q held "$case_dir/hold.out"
prog_start
check "the clock goes into the tray" wait_shot tray 15 tray_icons
box_text() { drv dialog "$APP_TITLE" 5000 >"$case_dir/box.txt" && grep -q "I/O error 103" "$case_dir/box.txt"; }
check "the file held shut is reported once: I/O error 103." box_text
check "the box is dismissed" dismiss_box "$case_dir/box.txt"
check "the other program lets go of the file" wait "$hold_pid"
# Second 00 and the speech that follows it, under 9 s.
sleep $((minute + 11 - $(date +%s)))
heard=$(clips_heard)
check "the time is spoken: ${expected//$'\n'/ }" test "$heard" = "$expected"
[[ $heard == "$expected" ]] || log "heard: ${heard//$'\n'/ }"
check "and no error box" no_error_box

check "the exit command is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10
check "the settings file is as it was" cmp -s <(records "$STORED") "$APP_DIR/$SETTINGS_FILE"
