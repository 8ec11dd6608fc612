#!/usr/bin/env bash
# An hour of the real Torvi_Saat.exe under Wine at the every-minute schedule
# (balloon and speech on): once a minute, halfway between announcements, what
# the process holds. Handles, windows and open files must not grow after the
# first minutes, nor its memory by more than a little.
#   bench/soak_wine.sh [MINUTES] [EXE_DIR]    (default 60, build/mingw-i686)
# Prints one line per minute and a verdict; exits 1 when something grew.
# A bench run, not a test: it takes MINUTES of real time.
source "$(dirname "$0")/footprint_lib.sh"

MINUTES=${1:-60}
if ! [[ $MINUTES =~ ^[0-9]+$ ]] || ((MINUTES < 10)); then
  log "usage: $0 [MINUTES >= 10] [EXE_DIR]"
  exit 2
fi
WARM=5          # minutes in which the process may still settle
GROWTH_KB=1024  # memory growth after the warm-up that still counts as flat

bench_begin "${2:-}"
write_settings 4 1 0
bench_start
find_linux_pid

columns=(handles gdi user windows fds threads anon_kb private_kb rss_kb ws linux_cpu_ms)
printf '%-6s' minute
printf ' %10s' "${columns[@]}"
printf '\n'
declare -A first last
# Memory comes and goes with each announcement's sound buffers: what counts
# is its floor, the least of five minutes, at the warm-up and at the end.
declare -A warm_floor end_floor
for ((m = 1; m <= MINUTES; m++)); do
  sleep "$(seconds_until_second 30)"
  kill -0 "$bench_pid" 2>/dev/null || { log "the program ended"; exit 1; }
  line=$(sample)
  printf '%-6s' "$m"
  for c in "${columns[@]}"; do
    v=$(field "$line" "$c")
    printf ' %10s' "${v:--}"
    ((m == WARM)) && first[$c]=${v:--}
    last[$c]=${v:--}
    if [[ $c == *_kb && $v =~ ^[0-9]+$ ]]; then
      if ((m >= WARM && m < WARM + 5)); then
        ((${warm_floor[$c]:-v} < v)) || warm_floor[$c]=$v
      fi
      if ((m > MINUTES - 5)); then
        ((${end_floor[$c]:-v} < v)) || end_floor[$c]=$v
      fi
    fi
  done
  printf '\n'
done

# Counts must be exactly flat; the memory floor within GROWTH_KB of the warm-up's.
grew=()
for c in handles gdi user windows fds threads; do
  [[ ${first[$c]} == - || ${last[$c]} == - ]] && continue
  ((last[$c] > first[$c])) && grew+=("$c ${first[$c]} -> ${last[$c]}")
done
for c in anon_kb private_kb rss_kb; do
  [[ -n ${warm_floor[$c]:-} && -n ${end_floor[$c]:-} ]] || continue
  ((end_floor[$c] - warm_floor[$c] > GROWTH_KB)) &&
    grew+=("$c floor ${warm_floor[$c]} -> ${end_floor[$c]}")
done
cpu=$(awk -v a="${first[linux_cpu_ms]}" -v b="${last[linux_cpu_ms]}" -v m="$((MINUTES - WARM))" \
  'BEGIN { if (a == "-" || b == "-" || m <= 0) print "-"; else printf "%.2f", (b - a) / 1000 / m * 60 }')
echo "CPU after the warm-up: $cpu s per hour (every-minute schedule)"
if ((${#grew[@]})); then
  printf 'GREW after minute %d: %s\n' "$WARM" "${grew[@]}"
  exit 1
fi
echo "flat after minute $WARM: handles, GDI/USER (where reported), windows, files, threads;" \
  "memory floor within $GROWTH_KB kB (anonymous ${warm_floor[anon_kb]:-?} -> ${end_floor[anon_kb]:-?} kB," \
  "private ${warm_floor[private_kb]:-?} -> ${end_floor[private_kb]:-?} kB," \
  "resident ${warm_floor[rss_kb]:-?} -> ${end_floor[rss_kb]:-?} kB)"
