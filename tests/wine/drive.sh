# shellcheck shell=bash disable=SC2034,SC2154  # names shared with the cases and harness.sh
# Driving the clock: wine_driver, starting and ending the program, its
# settings file and the registry, and the sound it plays. Sourced by lib.sh.

SETTINGS_FILE="Belmora Razi.ktz"
# The main window's caption, and the application title of its boxes.
MAIN_TITLE="ToRVI RazI 1.0"
APP_TITLE="BeLMoRa RazI 1.0"
# Commands of the tray menu, counted without separators (wine_driver command).
MENU_SAY=0 MENU_DATE=1 MENU_SILENCE=2 MENU_QUIET=3 MENU_SETTINGS=4 MENU_VOICE_WINDOW=5
MENU_QUIET_WINDOW=6 MENU_ABOUT=7 MENU_EXIT=8
TRAY_CALLBACK_RBUTTONUP=517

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

# --- the program -------------------------------------------------------------

# prog_start [EXE]: starts the program (or another exe beside it) from its
# folder, in the background.
# shellcheck disable=SC2120  # the footprint bench gives EXE
prog_start() {
  (cd "$APP_DIR" && ALSA_CONFIG_PATH=$case_dir/asound.conf w "$APP_DIR/${1:-$PROGRAM}") \
    >"$case_dir/program.log" 2>&1 &
  prog_pid=$!
}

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

# prog_wait_exit SECONDS: true when the program ended in time; PROG_RC is its exit code.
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

# window_line TITLE: the wine_driver list line of a window of the program with
# exactly that title; visible VISIBLE (1 or 0) when given.
window_line() {
  drv list | awk -v title=" title=$1" -v visible=" visible=${2:-}" '
    substr($0, length($0) - length(title) + 1) == title && (visible == " visible=" || index($0, visible " ")) { print; exit }'
}

# before_next_minute SECONDS: returns with at least SECONDS left before the
# next second 00, after waiting for the next minute when fewer are left.
before_next_minute() {
  local left=$((60 - $(date +%s) % 60))
  ((left > $1)) || sleep $((left + 1))
}

# zone_at HOUR EPOCH: a POSIX time zone (for TZ) in which the local clock
# shows HOUR:00 at EPOCH, a second 00: a lead on UTC from -10:00 to +14:00,
# which POSIX writes with the opposite sign.
zone_at() {
  local lead=$((($1 * 60 - $2 / 60 % 1440 + 1440) % 1440)) sign=-
  ((lead > 840)) && lead=$((lead - 1440))
  ((lead < 0)) && sign=+
  printf 'LOC%s%02d:%02d\n' "$sign" $((${lead#-} / 60)) $((${lead#-} % 60))
}

# strike_hour_next HOUR: the settings of a clock that only strikes the hour
# (hourly, balloon on, speech off, [Zil] Yalniz=1), and TZ exported for the
# exe and this script so that the next second 00 with time to start before
# it, MINUTE, shows HOUR:00.
strike_hour_next() {
  records 1110 >"$APP_DIR/$SETTINGS_FILE"
  printf '[Zil]\r\nYalniz=1\r\n' >"$APP_DIR/Belmora Razi.ini"
  before_next_minute 25
  local now
  now=$(date +%s)
  minute=$((now - now % 60 + 60))
  TZ=$(zone_at "$1" "$minute")
  export TZ
}
# strokes: how many of the hour's strokes were heard so far.
strokes() { clips_heard | grep -cx 1150 || true; }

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

# The tray menu by the keyboard alone. activate_icon: the icon sets no
# version, so the shell reports its keyboard activation (Enter or Space on
# the icon, the menu key) as a right button press and release, sent here as
# the shell would. On Windows the program's foreground (taken when the icon
# reports the press) brings the keys to the menu; Wine on an X server
# without a window manager does not move the X keyboard focus to the menu's
# own X window, as a window manager would: it is given that focus.
x_windows() { xdotool search --onlyvisible --name '.*' | sort; }
activate_icon() {
  local before wid
  before=$(x_windows)
  drv tray 516 && drv tray "$TRAY_CALLBACK_RBUTTONUP" && wait_for 3 menu_open || return 1
  for wid in $(comm -13 <(echo "$before") <(x_windows)); do xdotool windowfocus "$wid"; done
  sleep 1
}
# choose INDEX: the arrow keys down to the command (counted without
# separators, the first Down selecting the first), then Enter.
choose() {
  local i
  for ((i = 0; i <= $1; i++)); do xdotool key Down; done
  xdotool key Return
}

# xdotool on the icon, as a user's mouse: click_icon BUTTON [REPEAT].
click_icon() {
  xdotool mousemove "${TRAY_ICON_SPOT%,*}" "${TRAY_ICON_SPOT#*,}" \
    click --repeat "${2:-1}" --delay 80 "$1"
}

# --- its sound ---------------------------------------------------------------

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

# clips_heard: the clips played so far, one number a line (sound_check.py).
clips_heard() { python3 "$WINE_TESTS/sound_check.py" "$EXE_DIR/$PROGRAM" "$SOUND_DIR"; }

# --- when clips began --------------------------------------------------------

# clip_onsets CLIP MINUTE: the onsets of a clip (its device's opening), in ms
# after second 00 of MINUTE (seconds since 1970), one a line.
clip_onsets() {
  python3 "$WINE_TESTS/clip_times.py" "$EXE_DIR/$PROGRAM" "$SOUND_DIR" |
    awk -v clip="$1" -v minute="$2" '$2 == clip { print int(($1 - minute * 1e9) / 1e6) }'
}

# user_packs PACK: sets PACKS_DIR to the user's voice packs folder and
# PACK_DIR to pack PACK in it, made empty; both go again when the case ends.
user_packs() {
  local appdata
  appdata=$(w cmd /c 'echo %APPDATA%' | tr -d '\r')
  PACKS_DIR="$(w winepath -u "$appdata" | tr -d '\r')/BeLMoRa RazI/Sesler"
  PACK_DIR=$PACKS_DIR/$1
  rm -rf "$PACKS_DIR"
  mkdir -p "$PACK_DIR"
  trap remove_packs_and_end EXIT
}
remove_packs_and_end() {
  local rc=$?
  rm -rf "$PACKS_DIR"
  rmdir "${PACKS_DIR%/*}" 2>/dev/null || true
  (exit "$rc")
  case_end
}
