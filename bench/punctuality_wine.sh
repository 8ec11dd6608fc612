#!/usr/bin/env bash
# How punctual the real clock is under Wine: with the every-minute schedule
# it runs for MINUTES (default 10), and the sound it plays tells, for each
# minute, how late after second 00 the introduction clip started, and which
# minutes had none. A bench run, not a test:
#   bench/punctuality_wine.sh [MINUTES] [EXE_DIR]
# The figures of the same measure in virtual time, beside a plain 1000 ms
# timer, come from build/native/bench/bench_punctuality.
set -euo pipefail
MINUTES=${1:-10}
[[ $MINUTES =~ ^[0-9]+$ ]] && ((MINUTES > 0)) || { echo "usage: $0 [MINUTES] [EXE_DIR]" >&2; exit 2; }
source "$(dirname "$0")/../tests/wine/lib.sh"
case_begin punctuality-bench "${2:-}"

records 4100 >"$APP_DIR/$SETTINGS_FILE"
# The first tick comes 3.5 s after the start: start clear of second 00.
before_next_minute 8
prog_start
first=$(($(date +%s) / 60 * 60 + 60))
last=$((first + (MINUTES - 1) * 60))
log "measuring the minutes from $(date -d "@$first" +%H:%M) to $(date -d "@$last" +%H:%M)"
sleep $((last + 15 - $(date +%s)))

# Each opening of the sound device is one clip, in a file named by the
# moment (ns) it began; sound_check.py names the clips in the same order.
mapfile -t starts < <(find "$SOUND_DIR" -name '*.raw' -printf '%f\n' | sort | cut -d- -f1)
mapfile -t clips < <(clips_heard)
((${#starts[@]} == ${#clips[@]})) || log "note: ${#starts[@]} openings, ${#clips[@]} clips named"

for i in "${!clips[@]}"; do
  [[ ${clips[i]} == 100 ]] || continue
  ms=$((starts[i] / 1000000))
  minute=$((ms / 60000 * 60))
  ((minute >= first && minute <= last)) && echo "$minute $((ms % 60000))"
done | sort -n -k1,1 -u >"$case_dir/intro.txt"

missed=0
for ((m = first; m <= last; m += 60)); do
  grep -q "^$m " "$case_dir/intro.txt" || missed=$((missed + 1))
done
mapfile -t late < <(cut -d' ' -f2 "$case_dir/intro.txt" | sort -n)
echo "introduction clip after second 00, $MINUTES minutes under Wine"
if ((${#late[@]})); then
  echo "  median ${late[$(((${#late[@]} - 1) / 2))]} ms, worst ${late[-1]} ms, best ${late[0]} ms"
fi
echo "  announcements missed: $missed of $MINUTES"
