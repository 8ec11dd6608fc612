#!/usr/bin/env bash
# The clock's figures at rest: the real Torvi_Saat.exe under Wine, waiting in
# the tray with the hourly schedule (balloon and speech on), then in the same
# run and prefix the floor: a bare tray program (one icon, a one-second timer
# reading the local time) built as the exe is; beside them the native
# build's figures on the simulated desktop where those make sense.
#   bench/footprint_wine.sh [SECONDS] [EXE_DIR]
# SECONDS of rest for each (default 3600, an hour); EXE_DIR holds
# Torvi_Saat.exe and its release files in dist/ (default build/mingw-i686;
# the release target is built there when its zip is missing). The native
# column comes from footprint_native, found in build/native/bench or named by
# BELMORA_NATIVE_BENCH. Prints one table; a bench run, not a test.
source "$(dirname "$0")/footprint_lib.sh"

REST=${1:-3600}
if ! [[ $REST =~ ^[0-9]+$ ]] || ((REST < 120)); then
  log "usage: $0 [SECONDS >= 120] [EXE_DIR]"
  exit 2
fi
SETTLE=60  # the figures "after start" are taken once the start has settled

bench_begin "${2:-}"
write_settings 1 1 0

clock_start='' clock_rest='' clock_server_ms='' floor_start='' floor_rest='' floor_server_ms=''

# measure NAME: the running program's figures after it settled and after the
# rest, as NAME_start and NAME_rest lines, and the wineserver's CPU time
# over the rest as NAME_server_ms.
measure() {
  local server first
  sleep "$SETTLE"
  printf -v "${1}_start" '%s' "$(sample)"
  local started=${1}_start rested=${1}_rest
  log "$1 after start: ${!started}"
  server=$(wineserver_pid)
  first=$(cpu_ms "$server")
  log "$1 resting for $REST s"
  sleep "$REST"
  printf -v "${1}_rest" '%s' "$(sample)"
  printf -v "${1}_server_ms" '%s' $(($(cpu_ms "$server") - first))
  log "$1 after rest: ${!rested}"
}

# The clock. The probe watches for the splash before the program starts.
w "$PROBE" tray-ms 30000 >"$BELMORA_WINE_RUN/tray.txt" 2>/dev/null &
probe_pid=$!
sleep 1
bench_start
wait "$probe_pid" || { log "the splash never went"; exit 1; }
tray=$(tr -d '\r' <"$BELMORA_WINE_RUN/tray.txt")
tray_from_creation=$(field "$tray" tray_ms)
tray_from_launch=$(($(field "$tray" at_unix_ms) - BENCH_STARTED))
find_linux_pid
measure clock

# The floor, on a desktop started afresh as the clock's was.
stop_wine
end_child "$prog_pid"
prog_pid=
w "$PROBE" stats >/dev/null 2>&1 || true
bench_start "$FLOOR"
find_linux_pid
measure floor

# The exe as it is shipped: stripped, in the zip (the installer holds the same).
zip=$(find "$EXE_DIR/dist" -name '*-portable.zip' 2>/dev/null | head -n 1)
if [[ -z $zip ]]; then
  cmake --build "$EXE_DIR" --target release >/dev/null
  zip=$(find "$EXE_DIR/dist" -name '*-portable.zip' | head -n 1)
fi
exe_bytes=$(unzip -p "$zip" "$PROGRAM" | wc -c)
floor_bytes=$(stat -c %s "$PROBE_BUILD/$FLOOR")

per_second() { awk -v a="$1" -v b="$2" -v s="$REST" 'BEGIN {printf "%.2f", (b - a) / s}'; }
per_hour() { awk -v a="$1" -v b="$2" -v s="$REST" 'BEGIN {printf "%.2f", (b - a) * 3.6 / s}'; }
mb() { awk -v k="$1" 'BEGIN { if (k == "" || k == "-") print "-"; else printf "%.1f MB", k / 1024 }'; }
mb_bytes() { awk -v b="$1" 'BEGIN { if (b == "" || b == "-") print "-"; else printf "%.1f MB", b / 1048576 }'; }
# The private bytes as Windows counts them where Wine reports them, else the
# Wine process's private pages as Linux counts them.
private_kb() {
  local bytes
  bytes=$(field "$1" private)
  if [[ -n $bytes && $bytes != - ]]; then echo $((bytes / 1024)); else field "$1" private_kb; fi
}
# ratio A B: A over B, "-" when either is unknown.
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || a == "-" || b == "-" || b == 0) print "-"; else printf "%.2f x", a / b }'
}

native=
native_bin=${BELMORA_NATIVE_BENCH:-$REPO/build/native/bench/footprint_native}
if [[ -x $native_bin ]]; then native=$("$native_bin" | tr '\n' ' '); fi
nat() {
  local v
  v=$(field "$native" "$1")
  if [[ -n $v ]]; then echo "$v${2:-}"; else echo -; fi
}

hours=$(awk -v s="$REST" 'BEGIN {printf "%.2g", s / 3600}')
printf '\nBeLMoRa RazI at rest (hourly schedule, balloon and speech on; rest %s h each; %s)\n\n' \
  "$hours" "$(wine --version 2>/dev/null)"
row() { printf '| %-52s | %-20s | %-16s | %-9s | %-22s |\n' "$@"; }
row "Figure" "Torvi_Saat.exe, Wine" "floor, Wine" "ratio" "native, simulated"
row "---" "---" "---" "---" "---"
wake() { per_second "$(field "$1" wakeups)" "$(field "$2" wakeups)"; }
cw=$(wake "$clock_start" "$clock_rest") fw=$(wake "$floor_start" "$floor_rest")
row "wake-ups per second at rest (2)" "$cw" "$fw" "$(ratio "$cw" "$fw")" \
  "$(nat native_wakeups_idle " timer events")"
row "  with the hour's announcement" "" "" "" "$(nat native_wakeups_hourly " timer events")"
row "  every-minute schedule" "" "" "" "$(nat native_wakeups_every_minute " timer events")"
cpu() { per_hour "$(field "$1" linux_cpu_ms)" "$(field "$2" linux_cpu_ms)"; }
cc=$(cpu "$clock_start" "$clock_rest") fc=$(cpu "$floor_start" "$floor_rest")
row "CPU s per hour at rest, the process alone (3)" "$cc" "$fc" "$(ratio "$cc" "$fc")" \
  "$(nat native_cpu_ms_per_hour " ms (handlers)")"
cs=$(per_hour 0 "$clock_server_ms") fs=$(per_hour 0 "$floor_server_ms")
row "CPU s per hour of the wineserver meanwhile (3)" "$cs" "$fs" "$(ratio "$cs" "$fs")" "-"
for when in start rest; do
  c=clock_$when f=floor_$when
  c=${!c} f=${!f}
  if [[ $when == start ]]; then
    label="after start" native_heap=$(nat native_heap_after_start_kb " kB heap")
  else
    label="after the rest" native_heap=$(nat native_heap_after_day_kb " kB heap, a day")
  fi
  row "private memory $label (1)" "$(mb "$(private_kb "$c")")" "$(mb "$(private_kb "$f")")" \
    "$(ratio "$(private_kb "$c")" "$(private_kb "$f")")" "$native_heap"
  row "working set $label" "$(mb_bytes "$(field "$c" ws)")" "$(mb_bytes "$(field "$f" ws)")" \
    "$(ratio "$(field "$c" ws)" "$(field "$f" ws)")" "-"
  row "handles, windows $label" "$(field "$c" handles), $(field "$c" windows)" \
    "$(field "$f" handles), $(field "$f" windows)" "" "-"
done
row "start to tray icon (from wine / from process start)" \
  "${tray_from_launch} / ${tray_from_creation} ms" "" "" "$(nat native_tray_icon_ms " ms, virtual")"
row "exe size as shipped (stripped, i686)" "$exe_bytes bytes" "$floor_bytes bytes" \
  "$(ratio "$exe_bytes" "$floor_bytes")" "-"
printf '\n(1) Wine does not report private bytes to other processes; shown are the\n'
printf '    private pages of the Wine process that runs the exe (Linux smaps).\n'
printf '(2) Under Wine: the Linux context switches of the process, each round trip\n'
printf '    to the wineserver included; native: timer events in virtual time.\n'
printf '(3) The Wine process'"'"'s own CPU time leaves out the wineserver'"'"'s, which\n'
printf '    serves every process of the prefix (Explorer'"'"'s too); native: the time\n'
printf '    inside the program'"'"'s timer handlers, not the simulated desktop'"'"'s loop.\n'
