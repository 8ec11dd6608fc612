#!/usr/bin/env bash
# The clock's figures at rest: the real Torvi_Saat.exe under Wine, waiting in
# the tray with the hourly schedule (balloon and speech on), beside the
# native build's figures on the simulated desktop where those make sense.
#   bench/footprint_wine.sh [SECONDS] [EXE_DIR]
# SECONDS of rest (default 3600, an hour); EXE_DIR holds Torvi_Saat.exe
# (default build/mingw-i686). The native column comes from footprint_native,
# found in build/native/bench or named by BELMORA_NATIVE_BENCH.
# Prints one table; a bench run, not a test.
source "$(dirname "$0")/footprint_lib.sh"

REST=${1:-3600}
if ! [[ $REST =~ ^[0-9]+$ ]] || ((REST < 120)); then
  log "usage: $0 [SECONDS >= 120] [EXE_DIR]"
  exit 2
fi
SETTLE=60  # the figures "after start" are taken once the start has settled

bench_begin "${2:-}"
write_settings 1 1 0

# The probe watches for the splash before the program starts.
w "$PROBE" tray-ms 30000 >"$BELMORA_WINE_RUN/tray.txt" 2>/dev/null &
probe_pid=$!
sleep 1
bench_start
wait "$probe_pid" || { log "the splash never went"; exit 1; }
tray=$(tr -d '\r' <"$BELMORA_WINE_RUN/tray.txt")
tray_from_creation=$(field "$tray" tray_ms)
tray_from_launch=$(($(field "$tray" at_unix_ms) - BENCH_STARTED))
find_linux_pid

sleep "$SETTLE"
start=$(sample)
log "after start: $start"
log "resting for $REST s"
sleep "$REST"
rest=$(sample)
log "after rest: $rest"

per_second() { awk -v a="$1" -v b="$2" -v s="$REST" 'BEGIN {printf "%.2f", (b - a) / s}'; }
per_hour() { awk -v a="$1" -v b="$2" -v s="$REST" 'BEGIN {printf "%.2f", (b - a) * 3.6 / s}'; }
mb() { awk -v k="$1" 'BEGIN { if (k == "" || k == "-") print "-"; else printf "%.1f MB", k / 1024 }'; }
# The private bytes as Windows counts them where Wine reports them, else the
# Wine process's private pages as Linux counts them.
private() {
  local bytes
  bytes=$(field "$1" private)
  if [[ -n $bytes && $bytes != - ]]; then mb_bytes "$bytes"; else mb "$(field "$1" private_kb)"; fi
}
mb_bytes() { awk -v b="$1" 'BEGIN { if (b == "" || b == "-") print "-"; else printf "%.1f MB", b / 1048576 }'; }

native=
native_bin=${BELMORA_NATIVE_BENCH:-$REPO/build/native/bench/footprint_native}
if [[ -x $native_bin ]]; then native=$("$native_bin" | tr '\n' ' '); fi
nat() {
  local v
  v=$(field "$native" "$1")
  if [[ -n $v ]]; then echo "$v${2:-}"; else echo -; fi
}

exe_bytes=$(stat -c %s "$EXE_DIR/$PROGRAM")
hours=$(awk -v s="$REST" 'BEGIN {printf "%.2g", s / 3600}')

printf '\nBeLMoRa RazI at rest (hourly schedule, balloon and speech on; rest %s h; %s)\n\n' \
  "$hours" "$(wine --version 2>/dev/null)"
printf '| %-56s | %-24s | %-22s |\n' "Figure" "Torvi_Saat.exe, Wine" "native, simulated"
printf '|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..58})" "$(printf -- '-%.0s' {1..26})" \
  "$(printf -- '-%.0s' {1..24})"
row() { printf '| %-56s | %-24s | %-22s |\n' "$1" "$2" "$3"; }
row "wake-ups per second at rest (1 Hz tick is the floor) (2)" \
  "$(per_second "$(field "$start" wakeups)" "$(field "$rest" wakeups)")" \
  "$(nat native_wakeups_idle " timer events")"
row "  with the hour's announcement" "" "$(nat native_wakeups_hourly " timer events")"
row "  every-minute schedule" "" "$(nat native_wakeups_every_minute " timer events")"
row "CPU time per hour at rest" \
  "$(per_hour "$(field "$start" linux_cpu_ms)" "$(field "$rest" linux_cpu_ms)") s" \
  "$(nat native_cpu_ms_per_hour " ms (own code)")"
row "private memory after start (1)" "$(private "$start")" \
  "$(nat native_heap_after_start_kb " kB heap")"
row "private memory after the rest (1)" "$(private "$rest")" \
  "$(nat native_heap_after_day_kb " kB heap, a day")"
row "working set after start" "$(mb_bytes "$(field "$start" ws)")" "-"
row "working set after the rest" "$(mb_bytes "$(field "$rest" ws)")" "-"
row "handles after start / after the rest" "$(field "$start" handles) / $(field "$rest" handles)" "-"
row "windows after start / after the rest" "$(field "$start" windows) / $(field "$rest" windows)" \
  "-"
row "start to tray icon (from wine / from process start)" \
  "${tray_from_launch} / ${tray_from_creation} ms" "2500 ms (the splash)"
row "exe size (i686, resources included)" "$exe_bytes bytes" "-"
printf '\n(1) Wine does not report private bytes to other processes; shown are the\n'
printf '    private pages of the Wine process that runs the exe (Linux smaps).\n'
printf '(2) Under Wine: the Linux context switches of the process, each round trip\n'
printf '    to the wineserver included; native: timer events in virtual time.\n'
