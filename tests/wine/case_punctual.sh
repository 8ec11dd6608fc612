#!/usr/bin/env bash
# A run starts on the second, whatever interval the last clip left behind:
# with the every-minute schedule, a request is accepted and a second one,
# a few seconds before the minute turns, is refused, so that the refusal
# clip's 5500 ms stay behind as the sequencer's interval; the next minute's
# introduction clip must still start within TOLERANCE_MS of second 00, timed
# by the moment the sound device opened for it, and say that minute.
source "$(dirname "$0")/lib.sh"
case_begin punctual "${1:-}"

# Measured here over 20 minutes (bench/punctuality_wine.sh): PlaySound reaches
# the sound device in a median 8 ms, worst 29 ms, and a run that starts in the
# tick starts the clip a median 19 ms, worst 34 ms, after second 00 (a tick
# aimed 40 ms past the second and two timer hops made it 81 to 94 ms). The
# rest is room for a machine busy with other work; it stays below the
# shortest clip's interval (340 ms), so a run that waits out any interval
# left behind fails, the refusal's by 11 s.
TOLERANCE_MS=300

records 4100 >"$APP_DIR/$SETTINGS_FILE"

# at_second S: sleeps until second S of the current minute (S may be 60 or more).
minute_start=
at_second() {
  local wait=$((minute_start + $1 - $(date +%s)))
  ((wait <= 0)) || sleep "$wait"
}

# The program starts at second 42: in the tray by 46, the first request at
# 47, the refusal at 53, and its clip ends before second 00.
now=$(date +%s)
minute_start=$((now - now % 60))
((now % 60 <= 42)) || minute_start=$((minute_start + 60))
at_second 42
minute=$((minute_start + 60))
prog_start
check "the clock goes into the tray" wait_shot tray 15 tray_icons
at_second 47
check "\"Saati Söyle..!\" is chosen" drv command "$MENU_SAY"
at_second 53
check "and again within the minute" drv command "$MENU_SAY"

# onsets CLIP: the onsets of a clip, in ms after second 00 of the minute.
onsets() { clip_onsets "$1" "$minute"; }
# The introduction clips heard after the refusal: the first one, its onset.
intro_after_refusal() {
  local refused
  refused=$(onsets 505 | tail -n 1)
  [[ -n $refused ]] && onsets 100 | awk -v after="$refused" '$1 > after { print; exit }'
}
heard_intro() { [[ -n $(intro_after_refusal) ]]; }

# Today's runs take under 9 s; one that waits out the refusal's interval twice
# ends about 20 s after second 00.
at_second 60
refused=$(onsets 505 | tail -n 1)
check "the refusal clip is heard before the minute turns (at ${refused:-no} ms)" \
  test -n "$refused" -a "${refused:-0}" -lt 0 -a "${refused:-0}" -gt -10000
wait_for 22 heard_intro || true
onset=$(intro_after_refusal)
log "introduction clip after the refusal: ${onset:-none} ms after second 00"
check "the introduction clip starts within $TOLERANCE_MS ms of second 00" \
  test -n "$onset" -a "${onset:-0}" -ge 0 -a "${onset:-0}" -le "$TOLERANCE_MS"

expected=$(spoken_clips "$(date -d "@$minute" +%H%M)")
says_the_minute() { [[ $(clips_heard | sed '0,/^505$/d') == "$expected" ]]; }
check "and the run says that minute: ${expected//$'\n'/ }" \
  wait_for $((minute + 22 - $(date +%s))) says_the_minute
