#!/usr/bin/env bash
# A value of the INI file that cannot be read (here a key combination
# without Ctrl, Alt or Win, which would take a key from typing) is told in
# one error box; left open past the splash, the clock still comes up whole:
# its icon in the tray, no combination taken, and the time spoken on request.
source "$(dirname "$0")/lib.sh"
case_begin ini_complaint "${1:-}"

BOX=$case_dir/box.txt
INI_FILE="Belmora Razi.ini"
BOX_TEXT='Belmora Razi.ini: \[Kisayol\] SaatiSoyle=Shift+X okunamadı; yerine "" kullanılıyor.'
records 1100 >"$APP_DIR/$SETTINGS_FILE"
printf '[Kisayol]\r\nSaatiSoyle=Shift+X\r\n' >"$APP_DIR/$INI_FILE"

box_shown() { drv dialog "$APP_TITLE" "$1" >"$BOX"; }
box_says() { grep -q " class=Static text=$BOX_TEXT\$" "$BOX"; }
prog_alive() { kill -0 "$prog_pid" 2>/dev/null; }

before_next_minute 20
prog_start
check "the clock tells what it cannot read in an error box" box_shown 8000
check "saying so word for word" box_says
# The box stays open past the splash's end (2.5 s) and the first ticks.
sleep 5
check "the clock is still running with the box open" prog_alive
check "its icon is in the tray" wait_shot tray 5 tray_holds 1
check "the box is dismissed" dismiss_box "$BOX"
check "no other box" no_error_box

asked=$(date +%s)
check "\"Saati Söyle..!\" is chosen" drv command "$MENU_SAY"
expected=$(spoken_clips "$(date -d "@$asked" +%H%M)")
check "the time is spoken: ${expected//$'\n'/ }" wait_for 12 heard_is "$expected"

check "\"Çıkış\" is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10
check "with exit code 0" test "${PROG_RC:-none}" = 0
