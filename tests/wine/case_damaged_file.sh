#!/usr/bin/env bash
# A settings file cut short after its first record: the load before the
# first tick, and the reload at second 00, read past its end, and the error
# box of the real exe says so each time. Dismissed,
# the clock runs on: its icon stays, a request shows the balloon and speaks
# the time, and the next reload says the same again.
source "$(dirname "$0")/lib.sh"
case_begin damaged_file "${1:-}"

BOX=$case_dir/box.txt
BOX_TEXT="Read beyond end of file."

# Record 0 and record 1 of a save of "every minute, balloon, speech": the
# reload takes the first field from record 1, then finds no record 2.
records 4100 4100 | head -c 16 >"$APP_DIR/$SETTINGS_FILE"

box_shown() { drv dialog "$APP_TITLE" "$1" >"$BOX"; }
box_says() { grep -q " class=Static text=$BOX_TEXT\$" "$BOX"; }

# The clock ticks from 3.5 s after the start; the case starts early enough
# to be in the tray before second 00.
before_next_minute 10
now=$(date +%s)
minute=$((now - now % 60 + 60))
prog_start
check "the clock goes into the tray, its one icon" wait_shot tray 15 tray_holds 1
check "the load as the clock starts shows an error box" box_shown 3000
check "saying \"$BOX_TEXT\"" box_says
check "the box is dismissed" dismiss_box "$BOX"
check "no other box before second 00" no_error_box
check "at second 00 the reload shows an error box" box_shown $(((minute + 4 - $(date +%s)) * 1000))
check "saying \"$BOX_TEXT\"" box_says
shot box
check "the clock's icon stays in the tray" tray_holds box 1
check "the box is dismissed" dismiss_box "$BOX"

asked=$(date +%s)
check "\"Saati Söyle..!\" is chosen" drv command "$MENU_SAY"
expected=$(spoken_clips "$(date -d "@$asked" +%H%M)")
text=$(balloon_text) || true
check "the balloon shows the time of the request" balloon_says "$text" "$asked" $((asked + 2))
check "the time is spoken: ${expected//$'\n'/ }" wait_for 12 heard_is "$expected"
check "the reload after it says the same again" box_shown 3000
check "\"$BOX_TEXT\"" box_says
check "the box is dismissed" dismiss_box "$BOX"

check "\"Çıkış\" is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10
check "with exit code 0" test "${PROG_RC:-none}" = 0
