# shellcheck shell=bash disable=SC2034  # names for the benches that source it
# What the footprint and soak benches share: the Wine run of the harness
# (tests/wine/lib.sh: its own prefix and display, ended on exit), the real
# exe started from a folder of its own with a settings file written first,
# sound into ALSA's null device in real time, and the figures of the running
# process: from inside Wine through footprint_probe.exe, and from Linux
# through /proc of the Wine process that runs the exe.
source "$(dirname "${BASH_SOURCE[0]}")/../tests/wine/lib.sh"

BENCH_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
PROBE_BUILD=$REPO/build/bench-probe
PROBE=$PROBE_BUILD/footprint_probe.exe
FLOOR=footprint_floor.exe
# The same floor that also speaks: the exe's manifest and one clip.
TALKING_FLOOR=footprint_floor_talking.exe
# The program a run measures: the clock unless bench_start names another.
BENCH_EXE=$PROGRAM

# The probe and the floors are built with the same MinGW as the exe, when
# missing or older than their source; the floors as the shipped exe is:
# optimised for size, static, with ASLR and DEP, stripped.
build_probe() {
  mkdir -p "$PROBE_BUILD"
  local flags=(-std=c++20 -Wall -Wextra -Werror -municode -static -DUNICODE -D_UNICODE
    -D_WIN32_WINNT=0x0A00)
  # shellcheck disable=SC2054  # the commas belong to the linker options
  local floor_flags=("${flags[@]}" -Os -s -mwindows -Wl,--dynamicbase -Wl,--nxcompat)
  [[ $PROBE -nt $BENCH_DIR/footprint_probe.cpp ]] ||
    i686-w64-mingw32-g++ "${flags[@]}" -O2 "$BENCH_DIR/footprint_probe.cpp" -o "$PROBE" -lpsapi
  [[ $PROBE_BUILD/$FLOOR -nt $BENCH_DIR/footprint_floor.cpp ]] ||
    i686-w64-mingw32-g++ "${floor_flags[@]}" "$BENCH_DIR/footprint_floor.cpp" \
      -o "$PROBE_BUILD/$FLOOR"
  if ! [[ $PROBE_BUILD/$TALKING_FLOOR -nt $BENCH_DIR/footprint_floor.cpp &&
    $PROBE_BUILD/$TALKING_FLOOR -nt $BENCH_DIR/footprint_floor.rc ]]; then
    (cd "$BENCH_DIR" && i686-w64-mingw32-windres footprint_floor.rc -O coff \
      -o "$PROBE_BUILD/footprint_floor_talking.res")
    i686-w64-mingw32-g++ "${floor_flags[@]}" -DFLOOR_SPEAKS "$BENCH_DIR/footprint_floor.cpp" \
      "$PROBE_BUILD/footprint_floor_talking.res" -o "$PROBE_BUILD/$TALKING_FLOOR" -lwinmm
  fi
}

bench_pid=
bench_linux_pid=

bench_end() {
  stop_wine
  end_child "$prog_pid"
  run_end
}

# bench_begin EXE_DIR: the run, the probe, and the folders prog_start uses: a
# copy of the exe in APP_DIR, and in case_dir the sound's way to ALSA's null
# device.
bench_begin() {
  exe_dir "$1" "$PROGRAM"
  build_probe
  trap bench_end EXIT
  trap 'exit 143' TERM INT HUP
  run_begin
  case_dir=$BELMORA_WINE_RUN/bench
  APP_DIR=$case_dir/app
  mkdir -p "$APP_DIR"
  cp "$EXE_DIR/$PROGRAM" "$PROBE_BUILD/$FLOOR" "$PROBE_BUILD/$TALKING_FLOOR" "$APP_DIR/"
  echo 'pcm.!default { type null }' >"$case_dir/asound.conf"
  # The desktop and its taskbar come up before the program does.
  w "$PROBE" stats >/dev/null 2>&1 || true
}

# write_settings SCHEDULE BALLOON SILENT: the file a save of these choices
# over the same ones leaves (start with Windows off).
write_settings() { records "$1$2${3}0" "$1$2${3}0" >"$APP_DIR/$SETTINGS_FILE"; }

# shellcheck disable=SC2120  # the footprint bench names the floor
# bench_start [EXE]: starts the program (or EXE beside it) in the background;
# BENCH_STARTED is the moment, in ms since 1970.
bench_start() {
  BENCH_EXE=${1:-$PROGRAM}
  BENCH_STARTED=$(($(date +%s%N) / 1000000))
  prog_start "$BENCH_EXE"
  bench_pid=$prog_pid
}

# The Linux process of this run's prefix that runs the exe.
found_linux_pid() {
  local pids
  pids=$(prefix_pids "*$BENCH_EXE*")
  bench_linux_pid=${pids%%$'\n'*}
  [[ -n $bench_linux_pid ]]
}
find_linux_pid() {
  wait_for 10 found_linux_pid || { log "the program's process was not found"; return 1; }
}

# Voluntary context switches of every thread of a process: one per time a
# thread went to sleep, so their growth is the process's wake-ups.
wakeups() {
  local sum=0 n t
  for t in /proc/"$1"/task/*/status; do
    n=$(awk '/^voluntary_ctxt_switches/ {print $2}' "$t" 2>/dev/null) || continue
    sum=$((sum + ${n:-0}))
  done
  echo "$sum"
}

# The prefix's wineserver, which every Wine process of the run calls.
wineserver_pid() {
  local pids
  pids=$(prefix_pids '*wineserver*')
  echo "${pids%%$'\n'*}"
}

# CPU time of a process so far, in ms (user + system).
cpu_ms() {
  local ticks
  ticks=$(awk '{print $14 + $15}' "/proc/$1/stat")
  echo $((ticks * 1000 / $(getconf CLK_TCK)))
}

# kB of a /proc/PID/status or smaps_rollup field.
kb() { awk -v f="$2:" '$1 == f {print $2}' "$1"; }

# kB of private pages in the font files a process maps (an smaps file).
font_kb() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / { font = tolower($0) ~ /\.(ttf|otf|ttc|fon)$/ }
    font && /^Private_(Clean|Dirty):/ { kb += $2 }
    END { print kb + 0 }' "$1"
}

# sample: one line of name=value figures of the running program: the probe's
# (handles, GDI, USER, private, ws, windows) and Linux's (rss_kb, anon_kb,
# private_kb, font_kb, fds, threads, wakeups, linux_cpu_ms).
sample() {
  local p=/proc/$bench_linux_pid probe
  probe=$(w "$PROBE" stats "$BENCH_EXE" 2>/dev/null | tr -d '\r') || probe=
  printf '%s rss_kb=%s anon_kb=%s private_kb=%s font_kb=%s fds=%s threads=%s wakeups=%s linux_cpu_ms=%s\n' \
    "$probe" "$(kb "$p/status" VmRSS)" "$(kb "$p/smaps_rollup" Anonymous)" \
    "$(($(kb "$p/smaps_rollup" Private_Clean) + $(kb "$p/smaps_rollup" Private_Dirty)))" \
    "$(font_kb "$p/smaps")" \
    "$(find "$p/fd" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l)" \
    "$(kb "$p/status" Threads)" "$(wakeups "$bench_linux_pid")" "$(cpu_ms "$bench_linux_pid")"
}

# where_memory_goes: the running program's memory by what holds it, one
# "part anon_kb private_kb" line each: each mapping of the Wine process's
# smaps named by the Windows region it lies in (the probe's regions: a
# module's image, private memory, a mapped section), or on the Unix side
# by its file.
where_memory_goes() {
  w "$PROBE" regions "$BENCH_EXE" 2>/dev/null | tr -d '\r' >"$case_dir/regions.txt" || true
  awk -v exe="$BENCH_EXE" -f "$BENCH_DIR/where_memory_goes.awk" \
    "$case_dir/regions.txt" "/proc/$bench_linux_pid/smaps"
}

# field LINE NAME: the value of one name=value figure of a sample line.
field() { tr ' ' '\n' <<<"$1" | awk -F= -v n="$2" '$1 == n {print $2}'; }

# Seconds until the wall clock's second is S (0-59), at least 1.
seconds_until_second() {
  local now
  now=$(date +%S)
  now=${now#0}
  echo $(((60 + $1 - now - 1) % 60 + 1))
}
