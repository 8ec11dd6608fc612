#!/usr/bin/env bash
# shellcheck disable=SC2154  # minute: set by strike_hour_next
# "Sessiz Kal" while the hour is struck: with only the strikes ([Zil]
# Yalniz=1) and speech off, noon's twelve strokes (18 s) end at the stroke
# ringing when "1 Saat" is chosen, a few seconds in. The exe's local time is
# put just before 12:00 with a time zone of its own.
source "$(dirname "$0")/lib.sh"
case_begin quiet_strikes "${1:-}"

SUB_HOUR=0
strike_hour_next 12
struck() { (($(strokes) >= $1)); }

prog_start
check "the clock goes into the tray" wait_shot tray 15 tray_icons
sleep $((minute + 1 - $(date +%s)))
check "12:00 is being struck" wait_for 5 struck 2
check "\"Sessiz Kal\", \"1 Saat\" is chosen at $(date +%T)" drv subcommand "$MENU_QUIET" "$SUB_HOUR"
sleep $((minute + 25 - $(date +%s)))
check "the strokes ended there: $(strokes) of 12" test "$(strokes)" -le 5

check "\"Çıkış\" is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10
