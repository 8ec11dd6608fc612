#!/usr/bin/env bash
# A chime ends on the minute: with "Ding-dong" (2000 ms) chosen in the INI
# file and the every-minute schedule, the chime's device opens about its
# length before second 00, and the introduction clip still opens within
# TOLERANCE_MS after second 00, the chime's silent close cut by it.
source "$(dirname "$0")/lib.sh"
case_begin chime "${1:-}"

# As case_punctual.sh: PlaySound reaches the device in a median 8 ms, worst
# 29 ms, and the rest is room for a machine busy with other work. A chime
# started at 00 opens its device at 00, and the voice after it 2000 ms later.
TOLERANCE_MS=300
CHIME_MS=2000

records 4100 >"$APP_DIR/$SETTINGS_FILE"
printf '[Zil]\r\nSes=Ding-dong\r\n' >"$APP_DIR/Belmora Razi.ini"

# In the tray well before second 58, when the chime for the next minute starts.
before_next_minute 25
now=$(date +%s)
minute=$((now - now % 60 + 60))
prog_start
check "the clock goes into the tray" wait_shot tray 15 tray_icons

# onsets CLIP: the onsets of a clip, in ms after second 00 of the minute.
onsets() { clip_onsets "$1" "$minute"; }
near_minute() { awk '$1 > -10000 && $1 < 10000 { print; exit }'; }
heard_intro() { [[ -n $(onsets 100 | near_minute) ]]; }
sleep $((minute + 3 - $(date +%s)))
wait_for 10 heard_intro || true

chime=$(onsets 1100 | near_minute)
intro=$(onsets 100 | near_minute)
log "chime: ${chime:-none} ms, introduction clip: ${intro:-none} ms after second 00"
check "the chime opens its device about its length before second 00" \
  test -n "$chime" -a "${chime:-0}" -ge $((-CHIME_MS - TOLERANCE_MS)) \
  -a "${chime:-0}" -le $((-CHIME_MS + TOLERANCE_MS))
check "the introduction clip starts within $TOLERANCE_MS ms of second 00" \
  test -n "$intro" -a "${intro:-0}" -ge 0 -a "${intro:-0}" -le "$TOLERANCE_MS"

expected=$(spoken_clips "$(date -d "@$minute" +%H%M)")
says_the_minute() { [[ $(clips_heard | sed '0,/^1100/d') == "$expected" ]]; }
check "and the run says that minute after the chime: ${expected//$'\n'/ }" \
  wait_for $((minute + 22 - $(date +%s))) says_the_minute
