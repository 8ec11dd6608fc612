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

# The clock's icon alone again, as before the request.
balloon_icon_gone() {
  shot after
  tray_holds after 1 2>/dev/null && tray_same after tray
}

# The request, its speech (under 9 s) and the look afterwards keep clear of
# the next second 00, at which the schedule would announce once more.
before_next_minute 25
xdotool mousemove 300 200
prog_start
check "the clock goes into the tray, its one icon" wait_shot tray 15 tray_holds 1
check "nothing is heard before the request" test -z "$(clips_heard)"

asked=$(date +%s)
check "\"Saati Söyle..!\" is chosen" drv command "$MENU_SAY"
expected=$(spoken_clips "$(date +%H%M)")
text=$(balloon_text) || true
check "the shell shows a balloon" test -n "$text"
shot balloon
check "its text is today's date and the time of the request, $(date -d "@$asked" +%T)" \
  balloon_says "$text" "$asked" $((asked + 2))
log "balloon text: $text"
check "the balloon covers the desktop above the tray" balloon balloon
check "at an icon of its own beside the clock's: two in the tray" tray_holds balloon 2
check "the clock's icon stays where it was" icon_at balloon "$TRAY_ICON_SPOT"

check "the time is spoken: ${expected//$'\n'/ }" wait_for 12 heard_is "$expected"
heard=$(clips_heard)
[[ $heard == "$expected" ]] || log "heard: ${heard//$'\n'/ }"
check "each clip whole, none started before the last could end" none_started_early
log "clip length / time to the next clip, ms: $(gaps | tr '\n' ',' | sed 's/ /\//g; s/,$//')"

check "after the speech the balloon's icon leaves the tray" wait_for 6 balloon_icon_gone
check "the clock's icon is still there" icon_at after "$TRAY_ICON_SPOT"
