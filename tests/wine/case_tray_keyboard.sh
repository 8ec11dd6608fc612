#!/usr/bin/env bash
# The tray icon from the keyboard alone (activate_icon in drive.sh): then
# only keys of the X server's keyboard: the menu takes the arrow keys, Enter
# and Esc, and "Ayarlar" and "Sessizlik..." open in front, the focus on
# their first control, from which Tab goes on.
source "$(dirname "$0")/lib.sh"
case_begin tray_keyboard "${1:-}"

SETTINGS_TITLE="Ayarlar..."
QUIET_TITLE="Sessizlik..."

focus_is() { [[ $(drv focus) == "$1" ]]; }
focus_in() { [[ $(drv focus) == "window=$1 "* ]]; }
in_front() { [[ $(visible_forms | head -n 1) == "$1" ]]; }

prog_start
drv wait-window "$MAIN_TITLE" 5000 >/dev/null
check "the clock goes into the tray" drv wait-gone "$MAIN_TITLE" 5000

check "the icon's keyboard activation opens the menu" activate_icon
xdotool key Escape
check "Esc closes it" wait_for 3 menu_closed
check "with nothing chosen" test -z "$(visible_forms)"

check "the menu opens again" activate_icon
choose "$MENU_SETTINGS"
check "the arrow keys and Enter open \"Ayarlar\"" drv wait-window "$SETTINGS_TITLE" 3000
check "in front" in_front "$SETTINGS_TITLE"
check "focused on its first control, the schedule's chosen button" \
  wait_for 3 focus_is "window=$SETTINGS_TITLE class=Button text=Her dakikada bir söylesin"
shot settings
xdotool key Tab
check "Tab goes on to the next one" \
  wait_for 3 focus_is "window=$SETTINGS_TITLE class=Button text=Razi Bilgisini Baloncuk'la da Göstersin..."
drv close "$SETTINGS_TITLE" && drv wait-gone "$SETTINGS_TITLE" 2000

check "the menu opens once more" activate_icon
choose "$MENU_QUIET_WINDOW"
check "the arrow keys and Enter open \"Sessizlik...\"" drv wait-window "$QUIET_TITLE" 3000
check "in front" in_front "$QUIET_TITLE"
check "focused on its first control" \
  wait_for 3 focus_is "window=$QUIET_TITLE class=Button text=Sessiz &saatler olsun"
shot quiet-window
check "the exit command is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10
