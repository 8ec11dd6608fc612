#!/usr/bin/env bash
# An announcement asked for from the tray menu, as the desktop and the sound
# system see it: the date-and-time balloon at a tray icon of its own, its
# Turkish date read back from the shell (the title shows only in the picture:
# Wine's balloons do not give it back); the time spoken with the exe's own
# clips in the sequencer's order, each one whole and none started before the
# one before it could have ended; then the balloon's icon leaves the tray
# again and the clock's own stays.
source "$(dirname "$0")/lib.sh"
case_begin balloon "${1:-}"

# Every minute, balloon on, speech on, no autostart, as a save leaves them:
# records 1 to 4 written in stages, record 0 unused.
records 4100 >"$APP_DIR/$SETTINGS_FILE"

# HH:MM:SS as seconds since midnight; -1 for anything else.
seconds_of_day() {
  [[ $1 =~ ^([0-9]{2}):([0-9]{2}):([0-9]{2})$ ]] || { echo -1; return; }
  echo $((10#${BASH_REMATCH[1]} * 3600 + 10#${BASH_REMATCH[2]} * 60 + 10#${BASH_REMATCH[3]}))
}

# The balloon's line from the shell's tooltips (its text has the "<<").
balloon_line() { drv tooltips 8000 | grep -m 1 ' text=<<'; }

# gaps: for each clip heard and the one after it, the clip's length and the
# time from its start to the next one's, in ms. The capture writes faster
# than real time, but each opening of the device is one clip, and the file
# is named by when that happened: a clip was cut short when the next one
# started before its length had gone by.
gaps() {
  local file name start rate channels bits length previous=
  for file in "$SOUND_DIR"/*.raw; do
    name=${file##*/}
    IFS=- read -r start rate channels bits <<<"${name%.raw}"
    if [[ -n $previous ]]; then echo "$length $(((start - previous) / 1000000))"; fi
    length=$(($(stat -c %s "$file") * 8000 / (rate * channels * bits)))
    previous=$start
  done
}
none_started_early() { gaps | awk '$2 < $1 { bad = 1 } END { exit bad }'; }

# Against the tray with the clock's icon alone: the second icon has gone again.
balloon_icon_gone() {
  shot after
  tray_same after tray
}

# The request, its speech (under 9 s) and the look afterwards keep clear of
# the next second 00, at which the schedule would announce once more.
before_next_minute 25
xdotool mousemove 300 200
prog_start
check "the clock goes into the tray" wait_shot tray 7 tray_icons
check "nothing is heard before the request" test -z "$(clips_heard)"

asked=$(date +%T)
check "\"Saati Söyle..!\" is chosen" drv command "$MENU_SAY"
expected=$(spoken_clips "$(date +%H%M)")
line=$(balloon_line) || true
check "the shell shows a balloon" test -n "$line"
shot balloon
text=${line#* text=}
# The date in the Turkish names of the C library, which owes nothing to Wine's.
date_part="<<$(LC_ALL=$WINE_LOCALE date +'%d %B %Y %A')>>"
time_part=${text#"$date_part <<"}
time_part=${time_part%>>}
shown_at=$(seconds_of_day "$time_part")
check "its text is today's date: $date_part" test "$text" = "$date_part <<$time_part>>"
asked_at=$(seconds_of_day "$asked")
check "and the time of the request, $asked" \
  test "$shown_at" -ge "$asked_at" -a "$shown_at" -le $((asked_at + 2))
log "balloon text: $text"
check "the balloon covers the desktop above the tray" balloon balloon
check "at an icon of its own beside the clock's" tray_changed balloon tray
check "the clock's icon stays where it was" icon_at balloon "$TRAY_ICON_SPOT"

check "the time is spoken: ${expected//$'\n'/ }" wait_for 12 heard_is "$expected"
heard=$(clips_heard)
[[ $heard == "$expected" ]] || log "heard: ${heard//$'\n'/ }"
check "each clip whole, none started before the last could end" none_started_early
log "clip length / time to the next clip, ms: $(gaps | tr '\n' ',' | sed 's/ /\//g; s/,$//')"

check "after the speech the balloon's icon leaves the tray" wait_for 6 balloon_icon_gone
check "the clock's icon is still there" icon_at after "$TRAY_ICON_SPOT"
