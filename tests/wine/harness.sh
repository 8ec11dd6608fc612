# shellcheck shell=bash disable=SC2034  # names for the cases that source it
# The harness: the run's display and prefix, the exe under test, a case's
# begin and end, and its checks. Sourced by lib.sh.
#
# One run has one throw-away 32-bit prefix with a Wine virtual desktop (so
# the taskbar, the tray and balloons exist) on its own Xvfb display. A case
# run by hand makes that run for itself; under run_all.sh the cases share
# the run's. Each case gets a fresh copy of the exe in a folder of its own,
# so the settings file written beside it starts from nothing, and a capture
# folder for the sound. Everything a case or a run started is ended when it
# stops, also when it fails: wineserver -k on its own prefix, Xvfb by its PID.
set -euo pipefail

WINE_TESTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
REPO=$(cd "$WINE_TESTS/../.." && pwd)
ARTIFACTS=$REPO/artifacts/wine
SCREEN=1024x768
PROGRAM=Torvi_Saat.exe

# The shell stays in the C locale (Turkish case rules would change what
# grep -i and tr do); only Wine sees the Turkish locale.
export LC_ALL=C
WINE_LOCALE=tr_TR.UTF-8
# Quiet, and no prompts to install Mono or Gecko.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

log() { printf '%s\n' "$*" >&2; }

# end_child PID: ends a process this shell started in the background; no PID, nothing.
end_child() {
  [[ -n $1 ]] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# --- the run: display and prefix --------------------------------------------

run_owner=0
xvfb_pid=

# A display nobody uses: neither its socket nor its lock exists.
start_xvfb() {
  local n
  for ((n = 90; n < 200; n++)); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    Xvfb ":$n" -screen 0 "${SCREEN}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    local i
    for ((i = 0; i < 50; i++)); do
      [[ -S /tmp/.X11-unix/X$n ]] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    # The lock names the server that won the display.
    if kill -0 "$xvfb_pid" 2>/dev/null && [[ -S /tmp/.X11-unix/X$n ]] &&
      [[ $(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null) == "$xvfb_pid" ]]; then
      export DISPLAY=:$n
      return 0
    fi
    # Lost a race for that display to someone else; try the next.
    end_child "$xvfb_pid"
    xvfb_pid=
  done
  log "no free X display"
  return 1
}

# Wine in the Turkish locale. Every program the harness runs under Wine goes
# through here but the installer, which its case runs under timeout and so
# gives the same locale itself.
w() { LANG=$WINE_LOCALE LC_ALL='' wine "$@"; }

# prefix_pids [GLOB]: the Wine processes of this run's prefix (its WINEPREFIX
# is in their environment), one PID a line; with GLOB only those whose
# command line, its arguments joined by spaces, matches it.
# shellcheck disable=SC2120  # the installer's case and the benches give GLOB
prefix_pids() {
  local proc command_line
  for proc in /proc/[0-9]*; do
    [[ $(readlink "$proc/exe" 2>/dev/null) == */wine* ]] || continue
    { tr '\0' '\n' <"$proc/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    if (($#)); then
      command_line=$({ tr '\0' ' ' <"$proc/cmdline"; } 2>/dev/null) || continue
      # shellcheck disable=SC2053  # GLOB is a pattern
      [[ $command_line == $1 ]] || continue
    fi
    echo "${proc#/proc/}"
  done
}

# kB of the exe's file that its running program holds as its own: the
# private pages of every mapping of the file, its image and any view of it
# (Linux counts a file's clean pages as private while no other process maps
# them). Fails when the program's process is not found.
exe_private_kb() {
  local pid
  for pid in $(prefix_pids "*$PROGRAM*"); do
    grep -q "/$PROGRAM\$" "/proc/$pid/maps" 2>/dev/null || continue
    awk -v exe="/$PROGRAM" '
      /^[0-9a-f]+-[0-9a-f]+ / { mine = substr($0, length($0) - length(exe) + 1) == exe }
      mine && /^Private_(Clean|Dirty):/ { kb += $2 }
      END { print kb + 0 }' "/proc/$pid/smaps"
    return 0
  done
  return 1
}

stop_wine() {
  [[ -n ${WINEPREFIX:-} && -d ${WINEPREFIX:-} ]] || return 0
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  # A program that was starting while the server went down can outlive it;
  # a Wine process that still runs in this run's own prefix is ours to end.
  local pid
  for pid in $(prefix_pids); do kill -9 "$pid" 2>/dev/null || true; done
}

# Debian's Wine does not find its own fonts, so title bars show the letters
# of the missing symbol font (Marlett) in place of their buttons; copied into
# the prefix they are found. Comic Sans MS, the font of the program's labels,
# is not on Linux: Comic Neue, the closest free face, stands in for it, so
# that the labels are measured and drawn about as wide as on Windows.
prefix_fonts() {
  cp /usr/share/wine/fonts/*.ttf /usr/share/fonts/opentype/comic-neue/ComicNeue-{Regular,Bold}.otf \
    "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  w reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Comic Sans MS" \
    /d "Comic Neue" /f >/dev/null
}

# new_prefix DIR [ARCH]: a prefix whose programs share one virtual desktop;
# 32-bit unless ARCH is win64 (which runs both kinds of exe).
new_prefix() {
  export WINEPREFIX=$1 WINEARCH=${2:-win32}
  if [[ $WINEARCH == win64 ]]; then
    log "wineboot (a new 64-bit prefix takes about 15 s and 1.3 GB)"
  else
    log "wineboot (a new prefix takes about 10 s)"
  fi
  w wineboot -i >/dev/null 2>&1
  # Explorer reads these when it starts, so every later program of the
  # prefix shares one virtual desktop with a taskbar, its tray and balloons.
  w reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
  w reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$SCREEN" /f >/dev/null
  prefix_fonts
}

# The prefix sends sound to ALSA, where each case points it at a file.
sound_to_alsa() { w reg add 'HKCU\Software\Wine\Drivers' /v Audio /d alsa /f >/dev/null; }

make_prefix() {
  new_prefix "$BELMORA_WINE_RUN/prefix"
  sound_to_alsa
  stop_wine
}

# Makes the run unless run_all.sh made it already (it exports BELMORA_WINE_RUN).
run_begin() {
  if [[ -n ${BELMORA_WINE_RUN:-} ]]; then
    export WINEPREFIX=$BELMORA_WINE_RUN/prefix WINEARCH=win32
    return 0
  fi
  run_owner=1
  BELMORA_WINE_RUN=$(mktemp -d /tmp/belmora-wine.XXXXXX)
  export BELMORA_WINE_RUN
  start_xvfb
  make_prefix
}

run_end() {
  ((run_owner)) || return 0
  stop_wine
  end_child "$xvfb_pid"
  rm -rf "$BELMORA_WINE_RUN"
  run_owner=0
}

# --- the exe under test ------------------------------------------------------

# exe_dir DIR [FILE...]: EXE_DIR holds those files, by default Torvi_Saat.exe
# and wine_driver.exe.
exe_dir() {
  EXE_DIR=$(cd "${1:-${BELMORA_EXE_DIR:-$REPO/build/mingw-i686}}" && pwd)
  export BELMORA_EXE_DIR=$EXE_DIR
  shift $(($# ? 1 : 0))
  (($#)) || set -- "$PROGRAM" wine_driver.exe
  local f
  for f; do
    [[ -f $EXE_DIR/$f ]] || { log "$EXE_DIR/$f not found"; return 1; }
  done
}

# --- a case ------------------------------------------------------------------

case_name=
case_dir=
APP_DIR=
SHOTS=
SOUND_DIR=
prog_pid=
PROG_RC=
failures=0

# case_begin NAME [EXE_DIR [ARCH]]: a fresh folder with a copy of the exe, the
# sound capture and the artefacts folder; the desktop is up when it returns.
# With ARCH win64 the case has a 64-bit prefix of its own, made in its folder.
case_begin() {
  case_name=$1
  trap case_end EXIT
  trap 'exit 143' TERM INT HUP
  exe_dir "${2:-}"
  run_begin
  stop_wine
  case_dir=$(mktemp -d "$BELMORA_WINE_RUN/$case_name.XXXXXX")
  APP_DIR=$case_dir/app
  SOUND_DIR=$case_dir/sound
  SHOTS=$ARTIFACTS/$case_name
  mkdir -p "$APP_DIR" "$SOUND_DIR"
  cp "$EXE_DIR/$PROGRAM" "$APP_DIR/"
  rm -rf "$SHOTS"
  mkdir -p "$SHOTS"
  write_sound_capture
  if [[ ${3:-win32} == win64 ]]; then
    new_prefix "$case_dir/prefix" win64
    sound_to_alsa
    stop_wine
  fi
  # The first wine command brings up the desktop; its empty picture is the
  # reference for the balloon's region.
  drv list >/dev/null
  wait_desktop
  # Every absence a case checks is read off a real picture: a dead display
  # or a shot that cannot be read fails here.
  wait_shot desktop 5 desktop_bare || { log "FAIL - no picture of the bare desktop"; exit 1; }
  log "== $case_name"
}

case_end() {
  local rc=$?
  trap - EXIT
  stop_wine
  end_child "$prog_pid"
  if [[ -n $case_dir ]]; then
    # What the program left beside the exe is kept with the screenshots.
    cp -f "$APP_DIR"/*.ktz "$SHOTS/" 2>/dev/null || true
    python3 "$WINE_TESTS/sound_check.py" "$EXE_DIR/$PROGRAM" "$SOUND_DIR" >"$SHOTS/sound.txt" \
      2>&1 || true
    rm -rf "$case_dir"
  fi
  run_end
  ((rc == 0 && failures > 0)) && rc=1
  exit "$rc"
}

# --- the display, checks and waiting -------------------------------------------

# The desktop window of the prefix has its size once explorer is up.
wait_desktop() {
  local i
  for ((i = 0; i < 50; i++)); do
    xdotool search --name "Wine desktop" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  log "no Wine desktop window"
  return 1
}

# check DESCRIPTION COMMAND...: one check of the case; a failure is counted and
# the case goes on, so one run shows every fault.
check() {
  local what=$1
  shift
  if "$@"; then
    log "ok - $what"
  else
    log "FAIL - $what"
    failures=$((failures + 1))
  fi
}

# wait_for SECONDS COMMAND...: true as soon as COMMAND is, false when it is not
# within that time.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}
