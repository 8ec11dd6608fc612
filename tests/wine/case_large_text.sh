#!/usr/bin/env bash
# Large text: at 96, 144 and 192 DPI (100, 150 and 200 %), on a screen that
# leaves room for each (1024 x 768, 1366 x 768, 2048 x 1536), every window of
# the program opens within the work area and cuts none of its texts. The
# test build measures itself, inside its own process (BELMORA_FIT_REPORT):
# each shown window against the work area of its monitor, each control inside
# the window, and each caption, label and list item with the control's own
# font against the room the control gives it, as the system draws it. The
# case opens the splash, an error box and the box of a second start,
# "Ayarlar...", "Ses...", the recorder, "Sessizlik..." and "Hakkında..." and
# reads the report. At 200 % each window's picture is kept for the guide
# (docs/screenshots.sh). On 1024 x 768 at 200 %, where "Ses..." cannot fit,
# each window keeps its title bar on the screen.
#
# The DPI and the desktop's size are the prefix's, read as Wine starts, so
# the case has a display and a prefix of its own, as large as its largest
# screen, and sets both before each round.
source "$(dirname "$0")/lib.sh"
PROGRAM=Torvi_Saat_test.exe
unset BELMORA_WINE_RUN
SCREEN=2048x1536
case_begin large_text "${1:-}"

SPLASH_TITLE=$MAIN_TITLE
SETTINGS_TITLE="Ayarlar..."
VOICE_TITLE="Ses..."
RECORDER_TITLE="Kendi sesimi kaydet"
QUIET_TITLE="Sessizlik..."
ABOUT_TITLE="Hakkında..."
REPORT=$case_dir/fit.txt
BOX=$case_dir/box.txt
# The texts of the two message boxes: a damaged settings file, a second start.
DAMAGED="Read beyond end of file."
SECOND="Program Şuan Çalışıyor..!"

# at DPI WxH: the prefix's DPI and desktop from the next start of Wine on.
at() {
  stop_wine
  w reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
  w reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$2" /f >/dev/null
  stop_wine
}

# The report's blocks of the window of that title, at the round's DPI.
blocks_of() {
  [[ -f $REPORT ]] || return 0
  awk -v title="window title=$1" -v dpi=" dpi=$2 " '
    $0 == title { take = 1; block = $0 "\n"; next }
    take { block = block $0 "\n" }
    take && /^end$/ { if (index(block, dpi)) printf "%s", block; take = 0 }' "$REPORT"
}
reported() { [[ -n $(blocks_of "$1" "$2") ]]; }
shows() { blocks_of "$1" "$2" | grep -qF " text=$3"; }
# Every line of each of its blocks holds: the window within the work area,
# each control within the window and each of its texts within its room.
fits() {
  local bad
  bad=$(blocks_of "$1" "$2" | grep ' ok=0' || true)
  [[ -z $bad ]] || { log "$1 at $2 DPI:" && log "$bad"; }
  [[ -z $bad ]] && reported "$1" "$2"
}

# Each of its blocks has the window's top left corner, and so its title
# bar, within the work area.
corner_in_work_area() {
  local bad
  bad=$(blocks_of "$1" "$2" | sed -n 's/.* rect=\([0-9-]*\),\([0-9-]*\),.* work=\([0-9-]*\),\([0-9-]*\),.*/\1 \2 \3 \4/p' |
    awk '$1 < $3 || $2 < $4')
  [[ -z $bad ]] || log "$1 at $2 DPI starts at $bad"
  [[ -z $bad ]] && reported "$1" "$2"
}

# window_picture TITLE NAME: the window alone, cropped from a shot of the
# screen, as NAME.png among the case's pictures.
window_picture() {
  local geometry
  geometry=$(window_line "$1" 1 | sed -n 's/.* rect=\([0-9-]*\),\([0-9-]*\),\([0-9]*x[0-9]*\) .*/\3+\1+\2/p')
  [[ -n $geometry ]] || return 0
  shot screen
  convert "$SHOTS/screen.png" -crop "$geometry" +repage "$SHOTS/$2.png"
}

# measured TITLE [TEXT]: waits until the report has the window (the one that
# shows TEXT) at the round's DPI.
measured() {
  if [[ -n ${2:-} ]]; then wait_for 5 shows "$1" "$dpi" "$2"; else wait_for 5 reported "$1" "$dpi"; fi
}
open_window() { drv command "$1" && drv wait-window "$2" 3000 >/dev/null && measured "$2"; }
close_window() { drv close "$1" && drv wait-gone "$1" 3000 >/dev/null; }

# round DPI WxH [cramped]: the program's windows opened one after the other
# at that DPI. On a cramped screen, too small for some of them, each keeps
# its title bar on the screen.
round() {
  local dpi=$1 cramped=${3:+1}
  local pictures=$((dpi == 192 && !cramped))
  at "$1" "$2"
  rm -f "$REPORT"
  # A settings file cut short after its first record: the start shows an error box.
  records 1010 | head -c 16 >"$APP_DIR/$SETTINGS_FILE"
  export BELMORA_FIT_REPORT="Z:${REPORT//\//\\}"
  prog_start
  drv wait-window "$SPLASH_TITLE" 5000 >/dev/null && measured "$SPLASH_TITLE"
  ((pictures)) && window_picture "$SPLASH_TITLE" splash-200
  drv wait-gone "$SPLASH_TITLE" 5000 >/dev/null
  drv dialog "$APP_TITLE" 5000 >"$BOX" && measured "$APP_TITLE" "$DAMAGED" && dismiss_box "$BOX"
  # The next second 00 reloads the damaged file; a whole one lets the round go on.
  records 1010 >"$APP_DIR/$SETTINGS_FILE"
  # A second start's box, from a process of its own.
  local first=$prog_pid
  prog_start
  drv dialog "$APP_TITLE" 5000 >"$BOX" && measured "$APP_TITLE" "$SECOND" && dismiss_box "$BOX"
  prog_wait_exit 10 || true
  prog_pid=$first

  open_window "$MENU_SETTINGS" "$SETTINGS_TITLE"
  ((pictures)) && window_picture "$SETTINGS_TITLE" settings-200
  close_window "$SETTINGS_TITLE"
  open_window "$MENU_VOICE_WINDOW" "$VOICE_TITLE"
  ((pictures)) && window_picture "$VOICE_TITLE" voice-window-200
  drv click "$VOICE_TITLE" "K&endi sesimi kaydet..." &&
    drv wait-window "$RECORDER_TITLE" 3000 >/dev/null && measured "$RECORDER_TITLE"
  ((pictures)) && window_picture "$RECORDER_TITLE" recorder-200
  close_window "$RECORDER_TITLE"
  close_window "$VOICE_TITLE"
  open_window "$MENU_QUIET_WINDOW" "$QUIET_TITLE"
  ((pictures)) && window_picture "$QUIET_TITLE" quiet-window-200
  close_window "$QUIET_TITLE"
  open_window "$MENU_ABOUT" "$ABOUT_TITLE"
  ((pictures)) && window_picture "$ABOUT_TITLE" about-200
  close_window "$ABOUT_TITLE"
  drv command "$MENU_EXIT"
  prog_wait_exit 10 || true
  cp "$REPORT" "$SHOTS/fit-$dpi-$2.txt" 2>/dev/null || true

  local title
  for title in "$SPLASH_TITLE" "$APP_TITLE" "$SETTINGS_TITLE" "$VOICE_TITLE" "$RECORDER_TITLE" \
    "$QUIET_TITLE" "$ABOUT_TITLE"; do
    if ((cramped)); then
      check "at $dpi DPI on $2, \"$title\" keeps its title bar on the screen" \
        corner_in_work_area "$title" "$dpi"
    else
      check "at $dpi DPI on $2, \"$title\" fits the work area and cuts none of its texts" \
        fits "$title" "$dpi"
    fi
  done
  ((cramped)) && return
  for title in "$DAMAGED" "$SECOND"; do
    check "the box saying \"$title\" is among them" shows "$APP_TITLE" "$dpi" "$title"
  done
}

round 96 1024x768
round 144 1366x768
round 192 2048x1536
# 1024 x 768 at 200 % leaves 512 x 384 of room, less than "Ses..." needs.
round 192 1024x768 cramped
