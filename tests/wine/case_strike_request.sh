#!/usr/bin/env bash
# shellcheck disable=SC2154  # minute: set by strike_hour_next
# Only the hour's strikes ([Zil] Yalniz=1), speech off, the hourly schedule:
# 10:00 is struck once, ten strokes from second 00, and "Saati Söyle..!" at
# 10:00:40 is answered with its balloon and strikes nothing again. The exe's
# local time is put just before 10:00 with a time zone of its own.
source "$(dirname "$0")/lib.sh"
case_begin strike_request "${1:-}"

strike_hour_next 10
log "TZ=$TZ: $(date -d "@$minute" +%T) at the next second 00"
struck() { [[ $(strokes) == "$1" ]]; }

prog_start
check "the clock goes into the tray" wait_shot tray 15 tray_icons
sleep $((minute + 1 - $(date +%s)))
check "10:00 is struck ten times" wait_for 20 struck 10

sleep $((minute + 40 - $(date +%s)))
check "\"Saati Söyle..!\" is chosen at $(date +%T)" drv command "$MENU_SAY"
text=$(balloon_text) || text=
check "and answered with its balloon: $text" balloon_says "$text" "$((minute + 40))" "$((minute + 45))"
sleep $((minute + 65 - $(date +%s)))
check "the hour is not struck again: $(strokes) strokes" struck 10

check "\"Çıkış\" is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10
