#!/usr/bin/env bash
# The scheduled announcement, end to end: with the settings "every minute,
# balloon on, speech on" in the file, second 00 of the next minute brings the
# date-and-time balloon and the spoken time, clip by clip, and afterwards the
# balloon's icon leaves the tray again.
source "$(dirname "$0")/lib.sh"
case_begin announce "${1:-}"

# The file as a save of schedule "4", balloon "1", speech "0" and no
# autostart leaves it: records 1 to 4 written in stages, record 0 unused.
records 4100 >"$APP_DIR/$SETTINGS_FILE"

# The clock ticks from 3.5 s after the start; a start later than second 52
# would leave the splash up at second 00, so it waits for the next minute.
before_next_minute 7
now=$(date +%s)
minute=$((now - now % 60 + 60))
expected=$(spoken_clips "$(date -d "@$minute" +%H%M)")

prog_start
check "the clock goes into the tray, its one icon" wait_shot tray $((minute - $(date +%s))) tray_holds 1
check "silence before second 00" test -z "$(clips_heard)"
held_before=$(exe_private_kb) || held_before=
sleep $((minute - $(date +%s) > 0 ? minute - $(date +%s) : 0))
text=$(balloon_text) || true
shot balloon
check "the balloon shows the minute announced, $(date -d "@$minute" +%H:%M:%S)" \
  balloon_says "$text" "$minute" $((minute + 1))
check "at an icon of its own: two in the tray" tray_holds balloon 2
# The speech takes under 9 s: 1000 ms for the introduction, at most 4 x
# 690 ms for the digits, the 1000 ms pause and 4000 ms for the closing clip.
sleep $((minute + 11 - $(date +%s)))
heard=$(clips_heard)
check "the time is spoken: ${expected//$'\n'/ }" test "$heard" = "$expected"
[[ $heard == "$expected" ]] || log "heard: ${heard//$'\n'/ }"
shot after
check "the balloon's icon has left the tray" tray_holds after 1
check "the clock's own is there as before" tray_same after tray
# The clips are read through a view of the file that goes a few seconds
# after the last one ends; read from the exe's image they would stay.
sleep $((minute + 18 - $(date +%s)))
held_after=$(exe_private_kb) || held_after=
check "the clips it read have left the process: its pages of the exe, ${held_before:-?} kB before, ${held_after:-?} kB after" \
  test -n "$held_before" -a -n "$held_after" -a $((${held_after:-0} - ${held_before:-0})) -le 128

check "the exit command is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10
check "the settings file is as it was" cmp -s <(records 4100) "$APP_DIR/$SETTINGS_FILE"
