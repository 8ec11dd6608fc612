#!/usr/bin/env bash
# The clock's icon in the tray of the virtual desktop: its tooltip, its menu
# on a right click, and its return when the shell has restarted: the icons
# of a dying Explorer go with it, and the new one broadcasts
# "TaskbarCreated" once its taskbar is up, which also comes to a shell that
# never went away (Windows sends it on a change of the screen's DPI too).
source "$(dirname "$0")/lib.sh"
case_begin tray "${1:-}"

HINT="BeLMoRa RazI"

# hover_text: moves the pointer onto the clock's icon, from off it, and
# prints what the shell's tooltip then says.
hover_text() {
  xdotool mousemove 300 200
  sleep 0.2
  xdotool mousemove "${TRAY_ICON_SPOT%,*}" "$((${TRAY_ICON_SPOT#*,} - 1))"
  xdotool mousemove "${TRAY_ICON_SPOT%,*}" "${TRAY_ICON_SPOT#*,}"
  drv tooltips 3000 | sed -n 's/^.* text=//p'
}
right_click_menu() {
  click_icon 3
  wait_for 3 menu_open
}
close_menu() {
  xdotool mousemove 300 200 click 1
  wait_for 3 menu_closed
}

xdotool mousemove 300 200
prog_start
check "the clock's icon comes into the tray, one" wait_shot tray 15 tray_holds 1
check "at its right end" icon_at tray "$TRAY_ICON_SPOT"

tip=$(hover_text) || true
shot hover
check "the pointer on the icon brings the tooltip \"$HINT\"" test "$tip" = "$HINT"
[[ $tip == "$HINT" ]] || log "tooltip: $tip"

check "a right click on the icon opens the menu" right_click_menu
shot menu
check "a click elsewhere closes it" close_menu

check "the shell takes the icon away" drv tray-delete
check "the tray is bare" wait_shot deleted 3 tray_bare
started=$(date +%s%N)
check "the shell broadcasts \"TaskbarCreated\"" drv taskbar-created
check "the icon is back, one" wait_shot back 3 tray_holds 1
log "back in the picture $((($(date +%s%N) - started) / 1000000)) ms after the broadcast began"
check "the same icon in the same place" tray_same back tray
tip=$(hover_text) || true
check "with its tooltip \"$HINT\"" test "$tip" = "$HINT"
check "and its menu" right_click_menu
close_menu

# A broadcast while the icon is there: the shell refuses the second add, and
# the icon stays as it is, one of it.
check "another broadcast, with the icon in the tray" drv taskbar-created
sleep 1.5
shot again
check "leaves the tray as it was" tray_same again tray
check "and the menu works" right_click_menu
close_menu
