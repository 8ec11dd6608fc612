#!/usr/bin/env bash
# The clock's figures at rest: the real Torvi_Saat.exe under Wine, waiting in
# the tray with the hourly schedule (balloon and speech on), beside two
# floors built as the exe is: the bare tray program (one icon, a one-second
# timer reading the local time) and the talking one (the same, with the
# exe's manifest and one clip of the exe's format played once it has
# started); beside them the native build's figures on the simulated desktop
# where those make sense.
#   bench/footprint_wine.sh [SECONDS] [EXE_DIR] [RUNS]
# SECONDS of rest for each (default 3600, an hour); EXE_DIR holds
# Torvi_Saat.exe and its release files in dist/ (default build/mingw-i686;
# the release target is built there when its zip is missing); RUNS of each
# program (default 3), of which the figures give the median and the spread.
# Every program of every run has a prefix and a display of its own, and all
# of them rest at the same time, so that the machine's load is the same for
# each. The native column comes from footprint_native, found in
# build/native/bench or named by BELMORA_NATIVE_BENCH. Prints two tables; a
# bench run, not a test.
source "$(dirname "$0")/footprint_lib.sh"

REST=${1:-3600}
RUNS=${3:-3}
if ! [[ $REST =~ ^[0-9]+$ && $RUNS =~ ^[0-9]+$ ]] || ((REST < 60 || RUNS < 1)); then
  log "usage: $0 [SECONDS >= 60] [EXE_DIR] [RUNS >= 1]"
  exit 2
fi
SETTLE=60  # the figures "after start" are taken once the start has settled

exe_dir "${2:-}" "$PROGRAM"
build_probe
OUT=$(mktemp -d /tmp/belmora-footprint.XXXXXX)
jobs_started=()
end_jobs() {
  local pid
  for pid in "${jobs_started[@]}"; do end_child "$pid"; done
  rm -rf "$OUT"
}
trap end_jobs EXIT
trap 'exit 143' TERM INT HUP

# measure NAME EXE: in a run of its own, EXE's figures after it settled and
# after the rest, in OUT/NAME.start and OUT/NAME.rest, what holds its memory
# then in OUT/NAME.start.map and OUT/NAME.rest.map, and the wineserver's CPU
# time over the rest in OUT/NAME.server_ms.
measure() {
  local name=$1 server first tray probe_pid
  bench_begin "$EXE_DIR"
  write_settings 1 1 0
  if [[ $2 == "$PROGRAM" ]]; then
    # The probe watches for the splash before the program starts.
    w "$PROBE" tray-ms 30000 >"$case_dir/tray.txt" 2>/dev/null &
    probe_pid=$!
    sleep 1
  fi
  bench_start "$2"
  if [[ -n ${probe_pid:-} ]]; then
    wait "$probe_pid" || { log "$name: the splash never went"; exit 1; }
    tray=$(tr -d '\r' <"$case_dir/tray.txt")
    echo "tray_ms=$(field "$tray" tray_ms) launch_ms=$(($(field "$tray" at_unix_ms) - BENCH_STARTED))" \
      >"$OUT/$name.tray"
  fi
  find_linux_pid
  sleep "$SETTLE"
  sample >"$OUT/$name.start"
  where_memory_goes >"$OUT/$name.start.map"
  server=$(wineserver_pid)
  first=$(cpu_ms "$server")
  sleep "$REST"
  sample >"$OUT/$name.rest"
  where_memory_goes >"$OUT/$name.rest.map"
  echo $(($(cpu_ms "$server") - first)) >"$OUT/$name.server_ms"
  log "$name: $(cat "$OUT/$name.rest")"
}

PROGRAMS=(clock bare talking)
declare -A EXE_OF=([clock]=$PROGRAM [bare]=$FLOOR [talking]=$TALKING_FLOOR)
log "$RUNS runs of ${PROGRAMS[*]}, each $SETTLE s to settle and $REST s of rest, all at once"
for ((r = 1; r <= RUNS; r++)); do
  for p in "${PROGRAMS[@]}"; do
    (measure "$p.$r" "${EXE_OF[$p]}") &
    jobs_started+=($!)
  done
done
failed=0
for pid in "${jobs_started[@]}"; do wait "$pid" || failed=1; done
jobs_started=()
((failed == 0)) || { log "a run failed"; exit 1; }

# The exe as it is shipped: stripped, in the zip (the installer holds the same).
zip=
[[ -d $EXE_DIR/dist ]] && zip=$(find "$EXE_DIR/dist" -name '*-portable.zip' | head -n 1)
if [[ -z $zip ]]; then
  cmake --build "$EXE_DIR" --target release >/dev/null
  zip=$(find "$EXE_DIR/dist" -name '*-portable.zip' | head -n 1)
fi
exe_bytes=$(unzip -p "$zip" "$PROGRAM" | wc -c)

# values PROGRAM WHAT: one figure of each run, one a line. WHAT is a
# command run on the run's name, which prints the figure.
values() {
  local r
  for ((r = 1; r <= RUNS; r++)); do $2 "$1.$r"; done
}
# spread: "median [min-max]" of the numbers on stdin, "-" when there are none.
median() { sort -g | awk '{v[NR] = $1} END { if (!NR) print "-"; else print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
spread() {
  sort -g | awk -v f="${1:-%.1f}" '{v[NR] = $1}
    END { if (!NR) { print "-"; exit }
      m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      if (NR == 1) printf f "\n", m; else printf f " [" f "-" f "]\n", m, v[1], v[NR] }'
}
# Figures of one run, by name.
at() { field "$(cat "$OUT/$2")" "$1"; }
start_of() { at "$FIGURE" "$1.start"; }
rest_of() { at "$FIGURE" "$1.rest"; }
mb_start() { awk -v k="$(start_of "$1")" 'BEGIN {if (k != "" && k != "-") printf "%.2f\n", k / 1024}'; }
mb_rest() { awk -v k="$(rest_of "$1")" 'BEGIN {if (k != "" && k != "-") printf "%.2f\n", k / 1024}'; }
mb_rest_without_fonts() {
  awk -v k="$(rest_of "$1")" -v f="$(at font_kb "$1.rest")" \
    'BEGIN {if (k != "" && k != "-") printf "%.2f\n", (k - f) / 1024}'
}
per_second() { awk -v a="$(start_of "$1")" -v b="$(rest_of "$1")" -v s="$REST" 'BEGIN {printf "%.2f\n", (b - a) / s}'; }
per_hour() { awk -v a="$(start_of "$1")" -v b="$(rest_of "$1")" -v s="$REST" 'BEGIN {printf "%.2f\n", (b - a) * 3.6 / s}'; }
server_per_hour() { awk -v ms="$(cat "$OUT/$1.server_ms")" -v s="$REST" 'BEGIN {printf "%.2f\n", ms * 3.6 / s}'; }
launch_of() { at launch_ms "$1.tray"; }
tray_of() { at tray_ms "$1.tray"; }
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

row() { printf '| %-46s | %-22s | %-22s | %-22s | %-9s | %-20s |\n' "$@"; }
# figure LABEL HOW FORMAT [NATIVE]: a row of the figure FIGURE (a sample's
# field) as HOW (a command on a run's name) gives it, for each program; the
# ratio is of the clock's median to the talking floor's.
figure() {
  local cells=() medians=() p
  for p in "${PROGRAMS[@]}"; do
    cells+=("$(values "$p" "$2" | spread "$3")")
    medians+=("$(values "$p" "$2" | median)")
  done
  row "$1" "${cells[@]}" "$(ratio "${medians[0]}" "${medians[2]}")" "${4:--}"
}

hours=$(awk -v s="$REST" 'BEGIN {printf "%.3g", s / 3600}')
printf '\nBeLMoRa RazI at rest (hourly schedule, balloon and speech on; rest %s s = %s h each;\n' \
  "$REST" "$hours"
printf '%s runs of each at once, median [min-max]; %s)\n\n' "$RUNS" "$(wine --version 2>/dev/null)"
row "Figure" "Torvi_Saat.exe, Wine" "bare floor, Wine" "talking floor, Wine" "clock / talking" "native, simulated"
row "---" "---" "---" "---" "---" "---"
FIGURE=anon_kb figure "anonymous memory after start, MB (1)" mb_start %.1f
FIGURE=anon_kb figure "anonymous memory after the rest, MB (1)" mb_rest %.1f
FIGURE=private_kb figure "private pages after start, MB (1)" mb_start %.1f \
  "$(nat native_heap_after_start_kb " kB heap")"
FIGURE=private_kb figure "private pages after the rest, MB (1)" mb_rest %.1f \
  "$(nat native_heap_after_day_kb " kB heap, a day")"
FIGURE=private_kb figure "... without its own font files, MB (4)" mb_rest_without_fonts %.1f
FIGURE=rss_kb figure "resident after the rest, MB" mb_rest %.1f
FIGURE=wakeups figure "wake-ups per second at rest (2)" per_second %.2f \
  "$(nat native_wakeups_idle " timer events")"
FIGURE=linux_cpu_ms figure "CPU s per hour at rest, the process alone (3)" per_hour %.2f \
  "$(nat native_cpu_ms_per_hour " ms (handlers)")"
FIGURE='' figure "CPU s per hour of its prefix's wineserver (3)" server_per_hour %.2f
FIGURE=handles figure "handles after the rest" rest_of %d
FIGURE=windows figure "windows after the rest" rest_of %d
FIGURE=threads figure "threads after the rest" rest_of %d
row "start to tray icon, ms (from wine / from process start)" \
  "$(values clock launch_of | spread %d) / $(values clock tray_of | spread %d)" \
  "" "" "" "$(nat native_tray_icon_ms " ms, virtual")"
row "exe size as shipped (stripped, i686), bytes" "$exe_bytes" "$(stat -c %s "$PROBE_BUILD/$FLOOR")" \
  "$(stat -c %s "$PROBE_BUILD/$TALKING_FLOOR")" \
  "$(ratio "$exe_bytes" "$(stat -c %s "$PROBE_BUILD/$TALKING_FLOOR")")" "-"

printf '\n(1) Linux'"'"'s smaps of the Wine process that runs the exe: anonymous memory,\n'
printf '    and private pages (private clean and dirty: what no other process maps);\n'
printf '    Wine reports neither private bytes nor GDI and USER counts to others.\n'
printf '(2) The Linux context switches of the process, each round trip to the\n'
printf '    wineserver included; native: timer events in virtual time.\n'
printf '(3) The Wine process'"'"'s own CPU time leaves out the wineserver'"'"'s, which\n'
printf '    serves every process of its prefix (Explorer'"'"'s too); native: the time\n'
printf '    inside the program'"'"'s timer handlers, not the simulated desktop'"'"'s loop.\n'
printf '(4) Less the pages of font files that only this process maps: Wine maps each\n'
printf '    font a program draws with into it, where Windows keeps fonts in the system'"'"'s\n'
printf '    font cache; the prefix'"'"'s Comic Neue, which stands in for Comic Sans MS, is\n'
printf '    used by the clock alone.\n'

# The parts, after the rest: the median of the runs of each program.
part_kb() { awk -v p="$PART" -v c="$COLUMN" '$1 == p {print $c}' "$OUT/$1.rest.map"; }
part_cell() {
  local a v
  a=$(COLUMN=2 values "$1" part_kb | median)
  v=$(COLUMN=3 values "$1" part_kb | median)
  echo "${a:-0} / ${v:-0}"
}
declare -A PART_LABEL=(
  [exe]="the exe's image"
  [comctl32]="comctl32's image"
  [uxtheme]="uxtheme's image"
  [sound]="sound stack (winmm, mmdevapi, winealsa, ALSA)"
  [wine_dlls]="Wine's other DLLs (their images)"
  [windows_private]="private memory (heaps, stacks, allocations)"
  [windows_mapped]="mapped sections (NLS, fonts, shared)"
  [wine_unix]="Wine's Unix side (ntdll.so, win32u, winex11)"
  [unix_libs]="Linux libraries (libc, X11, fonts)"
  [unix_files]="other files mapped on the Unix side"
  [unix_anonymous]="Unix heap and anonymous maps"
)
printf '\nWhere the memory goes after the rest: kB of anonymous memory / private pages,\n'
printf 'median of the runs, each mapping of smaps named by the Windows region it lies in\n\n'
part_row() { printf '| %-46s | %-15s | %-15s | %-15s | %-15s |\n' "$@"; }
part_row "Part" "Torvi_Saat.exe" "bare floor" "talking floor" "clock - talking"
part_row "---" "---" "---" "---" "---"
for PART in exe comctl32 uxtheme sound wine_dlls windows_private windows_mapped wine_unix \
  unix_libs unix_files unix_anonymous; do
  cells=()
  for p in "${PROGRAMS[@]}"; do cells+=("$(part_cell "$p")"); done
  difference=$(awk -v c="${cells[0]}" -v t="${cells[2]}" \
    'BEGIN {split(c, a, " / "); split(t, b, " / "); printf "%+d / %+d", a[1] - b[1], a[2] - b[2]}')
  part_row "${PART_LABEL[$PART]}" "${cells[@]}" "$difference"
done

# The modules the clock holds beyond the talking floor's, by their private pages.
printf '\nModules of the clock beyond the talking floor'"'"'s (first run, after the rest),\n'
printf 'kB of private pages in the clock / in the floor:\n'
awk '$1 ~ /^dll:/ {
    if (FNR == NR) floor[$1] = $3; else if ($3 - floor[$1] >= 64) printf "  %s %d / %d\n", substr($1, 5), $3, floor[$1]
  }' "$OUT/talking.1.rest.map" "$OUT/clock.1.rest.map" | sort -k2 -n -r
