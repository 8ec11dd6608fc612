#!/usr/bin/env bash
# Start, splash, tray, exit: the program shows its splash, moves into the
# tray, and ends when its exit command is chosen, leaving its settings file
# beside the exe.
source "$(dirname "$0")/lib.sh"
case_begin smoke "${1:-}"

# Its layout's size at the least: a label grows, and the splash with it, to
# hold its text in the face in use.
splash_size() {
  local w h
  read -r w h < <(window_line "$MAIN_TITLE" 1 | sed -n 's/.* rect=[0-9-]*,[0-9-]*,\([0-9]*\)x\([0-9]*\) .*/\1 \2/p')
  log "the splash: ${w}x${h}"
  ((w >= 261 && h >= 198))
}
main_hidden() { [[ -n $(window_line "$MAIN_TITLE" 0) ]]; }
# The clock's icon in the taskbar, and the desktop above it as it was.
no_balloon() { tray_holds "$1" 1 && (($(differing "$1" desktop "$BALLOON_REGION") < 100)); }

prog_start
check "the splash is shown" drv wait-window "$MAIN_TITLE" 5000
shot splash
check "the splash is at least 261 x 198" splash_size
check "no tray icon during the splash" tray_bare splash

check "the splash hides within 4 s" drv wait-gone "$MAIN_TITLE" 4000
check "the main window lives on, hidden" main_hidden
check "the tray icon appears, one" wait_shot tray 3 tray_holds 1
check "no balloon outside an announcement" no_balloon tray

check "the exit command is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10
check "with exit code 0" test "${PROG_RC:-none}" = 0
shot after-exit
# Wine takes a dead program's icons away by itself, within 2 s: that the
# exit takes its icon away while it still runs shows case_exit_held_file.
check "the tray icon is gone" tray_bare after-exit
check "the settings file is beside the exe" test -f "$APP_DIR/$SETTINGS_FILE"
