#!/usr/bin/env bash
# The 64-bit exe in a 64-bit prefix of its own: it starts and its icon comes
# into the tray (the 104-byte record of that target), a request shows its
# balloon (the 504-byte record, the one the shell reads a balloon from) and
# speaks the time with the exe's clips, and "Çıkış" ends it with exit code 0.
#   tests/wine/case_smoke64.sh [EXE_DIR]
# EXE_DIR holds the 64-bit Torvi_Saat.exe and wine_driver.exe; by default
# BELMORA_EXE64_DIR or build/mingw-x86_64. Under run_all.sh, whose folder is
# the 32-bit build's, it takes the default.
source "$(dirname "$0")/lib.sh"
# The machine type in the PE header of an exe: 8664 for x86-64.
machine() { od -An -tx2 -j $(($(od -An -tu4 -j 60 -N 4 "$1") + 4)) -N 2 "$1" | tr -d ' '; }
exe64=${BELMORA_EXE64_DIR:-$REPO/build/mingw-x86_64}
if [[ -n ${1:-} && -f ${1:-}/$PROGRAM && $(machine "${1:-}/$PROGRAM") == 8664 ]]; then exe64=$1; fi
case_begin smoke64 "$exe64" win64
[[ $(machine "$EXE_DIR/$PROGRAM") == 8664 ]] || { log "FAIL - $EXE_DIR/$PROGRAM is no x86-64 exe"; exit 1; }

before_next_minute 25
prog_start
check "the splash is shown" drv wait-window "$MAIN_TITLE" 8000
check "the icon comes into the tray, one" wait_shot tray 8 tray_holds 1

asked=$(date +%s)
check "\"Saati Söyle..!\" is chosen" drv command "$MENU_SAY"
expected=$(spoken_clips "$(date -d "@$asked" +%H%M)")
text=$(balloon_text) || true
check "the balloon shows the time of the request" balloon_says "$text" "$asked" $((asked + 2))
shot balloon
check "at an icon of its own: two in the tray" tray_holds balloon 2
check "the time is spoken: ${expected//$'\n'/ }" wait_for 12 heard_is "$expected"

check "\"Çıkış\" is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10
check "with exit code 0" test "${PROG_RC:-none}" = 0
