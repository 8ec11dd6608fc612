#!/usr/bin/env bash
# "Çıkış" takes the icon out of the tray before it lets go of the settings
# file. With the file held by another program since before the start, the
# clock never had it open, letting go of it fails, and the box that says so
# is up while the program still runs: the tray is bare by then. Once the box
# is dismissed the program ends, with exit code 0.
source "$(dirname "$0")/lib.sh"
case_begin exit_held_file "${1:-}"

BOX=$case_dir/box.txt
HELD=$case_dir/held.txt
BOX_TEXT="I/O error 103."

# Every hour, no balloon, no speech; the case keeps clear of second 00.
records 1010 >"$APP_DIR/$SETTINGS_FILE"
before_next_minute 25

held() { grep -qs '^held' "$HELD"; }
box_shown() { drv dialog "$APP_TITLE" 5000 >"$BOX"; }
box_says() { grep -q " class=Static text=$BOX_TEXT\$" "$BOX"; }
still_runs() { kill -0 "$prog_pid" 2>/dev/null; }

drv hold "$(w winepath -w "$APP_DIR/$SETTINGS_FILE" | tr -d '\r')" 60000 >"$HELD" 2>&1 &
holder_pid=$!
check "another program holds the settings file" wait_for 10 held

prog_start
check "the clock goes into the tray, its one icon" wait_shot tray 8 tray_holds 1
# The settings it reads as it starts cannot be read either: that box first.
check "the start says the file cannot be read" box_shown
check "saying \"$BOX_TEXT\"" box_says
check "that box is dismissed, and no box is left" dismiss_box "$BOX"
check "\"Çıkış\" is chosen" drv command "$MENU_EXIT"
check "a box tells that the file could not be let go of" box_shown
check "saying \"$BOX_TEXT\"" box_says
shot box
check "the program still runs" still_runs
check "and the tray is bare already" tray_bare box

button=$(sed -n 's/.* class=Button .* text=//p' "$BOX")
check "the button \"$button\" dismisses the box" drv dialog-click "$APP_TITLE" "$button"
check "the program then ends" prog_wait_exit 10
check "with exit code 0" test "${PROG_RC:-none}" = 0
end_child "$holder_pid"
