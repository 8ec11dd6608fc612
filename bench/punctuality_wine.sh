#!/usr/bin/env bash
# How punctual the real clock is under Wine, beside the floor no clock can
# beat here. With the every-minute schedule it runs for MINUTES (default 20,
# which holds four idle clips) and prints, in ms after second 00, the tick
# (the clock's edit box, read back every millisecond by punctuality_probe.exe)
# and the introduction clip's onset (the moment the sound device opened for
# it), the runs that followed an idle clip, the announcements due and missed,
# and any minute spoken with another minute than its balloon showed. The
# floor: the same probe calls PlaySound at known moments, four times a
# minute, and the same capture tells when the device opened. A bench run,
# not a test:
#   bench/punctuality_wine.sh [MINUTES] [EXE_DIR]
# EXE_DIR (default build/mingw-i686) holds Torvi_Saat.exe, wine_driver.exe
# and punctuality_probe.exe. The same figures in virtual time come from
# build/native/bench/bench_punctuality.
set -euo pipefail
MINUTES=${1:-20}
[[ $MINUTES =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [MINUTES] [EXE_DIR]" >&2; exit 2; }
BENCH_DIR=$(cd "$(dirname "$0")" && pwd)
source "$BENCH_DIR/../tests/wine/lib.sh"
case_begin punctuality-bench "${2:-}"
PROBE=$EXE_DIR/punctuality_probe.exe
[[ -f $PROBE ]] || { log "$PROBE not found (built with the mingw presets)"; exit 1; }

# The probe's sound goes to a capture of its own, made as the clock's is.
floor_dir=$case_dir/floor
floor_capture() {
  local case_dir=$floor_dir SOUND_DIR=$floor_dir/sound
  mkdir -p "$SOUND_DIR"
  write_sound_capture
}
floor_capture

records 4100 >"$APP_DIR/$SETTINGS_FILE"
# The first tick comes 3.5 s after the start, and the probes start with the
# next minute: start clear of second 00.
before_next_minute 12
prog_start
first=$(($(date +%s) / 60 * 60 + 60))
last=$((first + (MINUTES - 1) * 60))
log "measuring the minutes from $(date -d "@$first" +%H:%M) to $(date -d "@$last" +%H:%M)"

# The hidden edit box that each tick sets to the time it read, once the
# main window is there.
edit=
find_edit() { edit=$(drv children "$MAIN_TITLE" | awk '/ class=Edit / { print $1; exit }') && [[ -n $edit ]]; }
wait_for 8 find_edit || true
probe_pids=()
if [[ -n $edit ]]; then
  w "$PROBE" ticks "$edit" "$MINUTES" >"$case_dir/ticks.log" 2>&1 &
  probe_pids+=($!)
else
  log "the clock's edit box was not found: its ticks are not observable"
fi
(cd "$floor_dir" && ALSA_CONFIG_PATH=$floor_dir/asound.conf w "$PROBE" floor "$MINUTES") \
  >"$case_dir/floor.log" 2>&1 &
probe_pids+=($!)
((first - $(date +%s) >= 2)) || log "note: the probes started late, the first minute may lack figures"

# Each minute's balloon, read back from the shell once it shows (about 2 s
# after second 00; one second in, clear of the introduction clip).
for ((m = first; m <= last; m += 60)); do
  sleep $((m + 1 - $(date +%s) > 0 ? m + 1 - $(date +%s) : 0))
  echo "$m $(drv tooltips 5000 | grep -m 1 ' text=<<' || true)" >>"$case_dir/balloons.txt"
done
# The last run after an idle clip ends about 13 s after its second 00.
sleep $((last + 16 - $(date +%s)))
for pid in "${probe_pids[@]}"; do wait "$pid" || log "note: a probe ended with an error"; done

cp "$case_dir"/{ticks.log,floor.log,balloons.txt} "$SHOTS/" 2>/dev/null || true
python3 "$BENCH_DIR/punctuality_wine.py" "$APP_DIR/$PROGRAM" "$case_dir" "$first" "$last"
