# shellcheck shell=bash disable=SC2034  # names for the cases that source it
# The Wine harness, sourced by run_all.sh and by every case_*.sh.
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
SETTINGS_FILE="Belmora Razi.ktz"
# The main window's caption, and the application title of its boxes.
MAIN_TITLE="ToRVI RazI 1.0"
APP_TITLE="BeLMoRa RazI 1.0"
# Commands of the tray menu, counted without separators (wine_driver command).
MENU_SAY=0 MENU_SILENCE=1 MENU_QUIET=2 MENU_SETTINGS=3 MENU_QUIET_WINDOW=4 MENU_ABOUT=5 MENU_EXIT=6
TRAY_CALLBACK_RBUTTONUP=517

# Where the virtual desktop draws: its taskbar is the bottom 20 rows, the
# notification area at its right end, and balloons rise above that. Wine
# shows the taskbar only while the tray holds an icon: without one the
# desktop's own colour fills the screen. The shell draws its icons from the
# right end, one 20-pixel place each, the 16 x 16 picture 2 pixels in.
TRAY_REGION=160x20+864+748
TASKBAR_SPOT=700,758
BALLOON_REGION=320x140+704+608
DESKTOP_COLOUR='srgb(37,111,149)'
TASKBAR_COLOUR='srgb(255,255,255)'
TRAY_SLOT=20
TRAY_ICON_TOP=750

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
# is not on Linux: a narrow face with every Turkish letter stands in for it,
# so that the labels fit their places much as they do on Windows.
prefix_fonts() {
  cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  w reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Comic Sans MS" \
    /d "DejaVu Sans Condensed" /f >/dev/null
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

# records NEW [LOADED]: a settings file as "Kaydet" leaves it, on stdout:
# record 0 unused, then records 1 to 4, record k with fields 1 to k of NEW
# and the later ones still those of LOADED, the record the window had loaded.
# Each is four one-letter fields, "-" for an empty one; LOADED is empty by
# default, as for a save from nothing.
records() {
  local new=$1 loaded=${2:-"----"} k f field
  printf '\0\0\0\0\0\0\0\0'
  for ((k = 1; k <= 4; k++)); do
    for ((f = 0; f < 4; f++)); do
      if ((f < k)); then field=${new:f:1}; else field=${loaded:f:1}; fi
      if [[ $field == - ]]; then printf '\0\0'; else printf '\1%s' "$field"; fi
    done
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

# ALSA runs the capture script at every opening of the default device, so
# each clip (or each stream Wine opens) lands in its own file, named by the
# time it began and its format: the order of the names is the order played.
write_sound_capture() {
  cat >"$case_dir/capture.sh" <<EOF
#!/bin/sh
exec cat >"$SOUND_DIR/\$(date +%s%N)-\$1-\$2-\$3.raw"
EOF
  cat >"$case_dir/asound.conf" <<EOF
pcm.!default {
  type file
  slave { pcm { type null } }
  file "|sh $case_dir/capture.sh %r %c %b"
  format "raw"
}
EOF
}

# prog_start [EXE]: starts the program (or another exe beside it) from its
# folder, in the background.
# shellcheck disable=SC2120  # the footprint bench gives EXE
prog_start() {
  (cd "$APP_DIR" && ALSA_CONFIG_PATH=$case_dir/asound.conf w "$APP_DIR/${1:-$PROGRAM}") \
    >"$case_dir/program.log" 2>&1 &
  prog_pid=$!
}

# prog_wait_exit SECONDS: true when the program ended in time; PROG_RC is its exit code.
# no_error_box: the program shows no message box now.
no_error_box() { ! drv dialog "$APP_TITLE" 0 >/dev/null; }

# dismiss_box FILE: clicks the one button of the box whose controls
# `drv dialog` wrote into FILE, and waits for the box to go.
dismiss_box() {
  local button
  button=$(sed -n 's/.* class=Button .* text=//p' "$1")
  drv dialog-click "$APP_TITLE" "$button" && wait_for 3 no_error_box
}

# prog_in_tray: starts the program and waits out its splash; by then it has
# read its settings, so a request is answered with them.
prog_in_tray() {
  prog_start
  drv wait-window "$MAIN_TITLE" 5000 >/dev/null
  drv wait-gone "$MAIN_TITLE" 5000 >/dev/null
}

prog_wait_exit() {
  local deadline=$((SECONDS + $1))
  while kill -0 "$prog_pid" 2>/dev/null; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
  PROG_RC=0
  wait "$prog_pid" || PROG_RC=$?
  prog_pid=
}

# wine_driver with its arguments; its output on stdout, its exit code.
drv() { w "$EXE_DIR/wine_driver.exe" "$@"; }

# --- observing the desktop ---------------------------------------------------

# shot NAME: a picture of the whole virtual desktop, kept as an artefact.
shot() { import -display "$DISPLAY" -window root "$SHOTS/$1.png"; }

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

# pixel SHOT X,Y: the colour of one pixel.
pixel() { convert "$SHOTS/$1.png" -format "%[pixel:p{$2}]" info:; }

# differing SHOT REFERENCE GEOMETRY: pixels of a region that differ from the
# same region of another shot.
differing() {
  compare -metric AE -fuzz 8% "$SHOTS/$1.png[$3]" "$SHOTS/$2.png[$3]" null: 2>&1 || true
}

# unlike SHOT GEOMETRY COLOUR: pixels of a region that are not that colour.
unlike() {
  compare -metric AE -fuzz 8% "$SHOTS/$1.png[$2]" -size "${2%%+*}" "xc:$3" null: 2>&1 || true
}

# desktop_bare SHOT: the shot shows the desktop and nothing on it, its own
# colour everywhere.
desktop_bare() { (($(unlike "$1" "$SCREEN+0+0" "$DESKTOP_COLOUR") == 0)); }

# tray_count SHOT: prints how many icons the notification area shows, counted
# by their places from the right end; 0 when the shot shows the desktop where
# the taskbar would be. Fails on a shot with neither there (blank, black or
# unreadable).
tray_count() {
  local bar x n=0
  bar=$(pixel "$1" "$TASKBAR_SPOT") || return 1
  if [[ $bar == "$DESKTOP_COLOUR" ]]; then
    echo 0
    return 0
  fi
  [[ $bar == "$TASKBAR_COLOUR" ]] || { log "$1: no taskbar and no desktop at $TASKBAR_SPOT: $bar"; return 1; }
  for ((x = ${SCREEN%x*} - TRAY_SLOT; x >= 0; x -= TRAY_SLOT)); do
    (($(unlike "$1" "16x16+$((x + 2))+$TRAY_ICON_TOP" "$TASKBAR_COLOUR") > 20)) || break
    n=$((n + 1))
  done
  echo "$n"
}

# tray_holds SHOT N: the notification area shows exactly N icons.
tray_holds() {
  local n
  n=$(tray_count "$1") || return 1
  [[ $n == "$2" ]] || { log "$1: $n tray icons, not $2"; return 1; }
}

# tray_icons SHOT: it shows at least one; tray_bare SHOT: it shows none.
tray_icons() {
  local n
  n=$(tray_count "$1") && ((n > 0))
}
tray_bare() { tray_holds "$1" 0; }

# tray_same SHOT REFERENCE: as many icons as in the other shot, drawn alike
# in the same places; tray_changed SHOT REFERENCE: an icon has come or gone.
tray_same() {
  local n
  n=$(tray_count "$2") && tray_holds "$1" "$n" && (($(differing "$1" "$2" "$TRAY_REGION") < 20))
}
tray_changed() {
  local a b
  a=$(tray_count "$1") && b=$(tray_count "$2") && [[ $a != "$b" ]]
}

# balloon SHOT: true when a balloon covers the desktop above the tray (a
# balloon needs an icon, so the taskbar shows).
balloon() {
  [[ $(pixel "$1" "$TASKBAR_SPOT") == "$TASKBAR_COLOUR" ]] &&
    (($(differing "$1" desktop "$BALLOON_REGION") > 2000))
}

# wait_shot NAME SECONDS TEST [ARG...]: shots until TEST NAME ARG... holds,
# the last kept as NAME.
wait_shot() {
  local deadline=$((SECONDS + $2))
  while :; do
    shot "$1"
    # Only the last look says why it failed.
    if ((SECONDS < deadline)); then
      "$3" "$1" "${@:4}" 2>/dev/null && return 0
    else
      "$3" "$1" "${@:4}"
      return
    fi
    sleep 0.3
  done
}

# --- checks --------------------------------------------------------------------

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

# window_line TITLE: the wine_driver list line of a window of the program with
# exactly that title; visible VISIBLE (1 or 0) when given.
window_line() {
  drv list | awk -v title=" title=$1" -v visible=" visible=${2:-}" '
    substr($0, length($0) - length(title) + 1) == title && (visible == " visible=" || index($0, visible " ")) { print; exit }'
}

# clips_heard: the clips played so far, one number a line (sound_check.py).
clips_heard() { python3 "$WINE_TESTS/sound_check.py" "$EXE_DIR/$PROGRAM" "$SOUND_DIR"; }

# --- the clock's minute, its icon and its windows ------------------------------

# The clock's own icon, the first one in the tray, at its right end.
TRAY_ICON_SPOT=1013,758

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

# before_next_minute SECONDS: returns with at least SECONDS left before the
# next second 00, after waiting for the next minute when fewer are left.
before_next_minute() {
  local left=$((60 - $(date +%s) % 60))
  ((left > $1)) || sleep $((left + 1))
}

# spoken_clips HHMM: the clips that speak that time, in order: the
# introduction; for the hour and the minute the tens digit as its tens clip
# (1000 for a 0) and the units digit, unless 0, as itself; the closing clip.
spoken_clips() {
  local at digit
  echo 100
  for at in 0 2; do
    digit=${1:at:1}
    if [[ $digit == 0 ]]; then echo 1000; else echo "${digit}0"; fi
    digit=${1:at+1:1}
    [[ $digit == 0 ]] || echo "$digit"
  done
  echo 501
}

# reg_value KEY NAME: a registry value's data; fails when there is no such value.
reg_value() {
  local out
  out=$(w reg query "$1" /v "$2" 2>/dev/null) || return 1
  printf '%s\n' "$out" | tr -d '\r' | sed -n 's/^    .*    REG_[A-Z_]*    //p'
}
no_value() { ! reg_value "$1" "$2" >/dev/null; }
value_is() { [[ $(reg_value "$1" "$2") == "$3" ]]; }

# heard_is CLIPS: the clips heard so far are these, one a line.
heard_is() { [[ $(clips_heard) == "$1" ]]; }

# visible_forms: the titles of the program's windows on the screen, the
# frontmost first.
visible_forms() {
  drv list | awk '/ visible=1 / && / class=BelmoraForm / { sub(/^.* title=/, ""); print }'
}

# menu_open / menu_closed: whether the program's tray menu is on the screen.
menu_open() { drv list | grep -q ' visible=1 .* class=#32768 '; }
menu_closed() { ! menu_open; }

# icon_at SHOT X,Y: the taskbar shows something other than itself there.
icon_at() { [[ $(pixel "$1" "$2") != "$(pixel "$1" "$TASKBAR_SPOT")" ]]; }

# xdotool on the icon, as a user's mouse: click_icon BUTTON [REPEAT].
click_icon() {
  xdotool mousemove "${TRAY_ICON_SPOT%,*}" "${TRAY_ICON_SPOT#*,}" \
    click --repeat "${2:-1}" --delay 80 "$1"
}

# --- the balloon's text ----------------------------------------------------------

# HH:MM:SS as seconds since midnight; -1 for anything else.
seconds_of_day() {
  [[ $1 =~ ^([0-9]{2}):([0-9]{2}):([0-9]{2})$ ]] || { echo -1; return; }
  echo $((10#${BASH_REMATCH[1]} * 3600 + 10#${BASH_REMATCH[2]} * 60 + 10#${BASH_REMATCH[3]}))
}

# balloon_text: the text of the balloon the shell shows (the one with "<<"),
# read back from it; fails when none shows within 8 s. Its title shows only
# in the picture: Wine's balloons do not give it back.
balloon_text() {
  local line
  line=$(drv tooltips 8000 | grep -m 1 ' text=<<') || return 1
  printf '%s\n' "${line#* text=}"
}

# balloon_says TEXT FIRST LAST: TEXT is the balloon of an announcement made
# between the Unix times FIRST and LAST of one day: that day's date, in the
# Turkish names of the C library, which owe nothing to Wine's, and a time in
# that span.
balloon_says() {
  local date_part time_part at
  date_part="<<$(LC_ALL=$WINE_LOCALE date -d "@$2" +'%d %B %Y %A')>>"
  time_part=${1#"$date_part <<"}
  time_part=${time_part%>>}
  at=$(seconds_of_day "$time_part")
  if [[ $1 == "$date_part <<$time_part>>" ]] &&
    ((at >= $(seconds_of_day "$(date -d "@$2" +%T)") && at <= $(seconds_of_day "$(date -d "@$3" +%T)"))); then
    return 0
  fi
  log "the balloon says: $1"
  return 1
}
