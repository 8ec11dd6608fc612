#!/usr/bin/env bash
# High contrast: the program's windows leave their dark red and white and
# draw with the system's colours, which the case sets (SetSysColors); the
# borderless splash keeps its picture inside a frame of the window-text
# colour. Wine cannot turn high contrast on, so this runs the test build,
# whose BELMORA_HIGH_CONTRAST=1 stands for the user's setting. A change while
# the clock runs is no test here: Wine 8 sends WM_SYSCOLORCHANGE to the other
# processes, but their GetSysColor keeps the colours it read first, so the
# repaint on a change is tested on the simulated desktop.
source "$(dirname "$0")/lib.sh"
PROGRAM=Torvi_Saat_test.exe
case_begin high_contrast "${1:-}"
export BELMORA_HIGH_CONTRAST=1

SETTINGS_TITLE="Ayarlar..."
# GetSysColor's indexes, and colours that neither the program nor Wine uses.
COLOR_WINDOW=5 COLOR_WINDOWTEXT=8 COLOR_BTNFACE=15 COLOR_BTNTEXT=18
FACE=203850 FACE_TEXT=F0F000 WINDOW=101060 WINDOW_TEXT=FF40FF
srgb() { printf 'srgb(%d,%d,%d)' "0x${1:0:2}" "0x${1:2:2}" "0x${1:4:2}"; }
KOYU_KIRMIZI='srgb(179,0,0)'

# The colours the prefix had, put back when the case ends, whatever happens.
old_colours=$(drv syscolors "$COLOR_WINDOW=$WINDOW" "$COLOR_WINDOWTEXT=$WINDOW_TEXT" \
  "$COLOR_BTNFACE=$FACE" "$COLOR_BTNTEXT=$FACE_TEXT")
restore_colours() {
  # shellcheck disable=SC2086  # one argument a line
  [[ -n $old_colours ]] && drv syscolors $old_colours >/dev/null 2>&1 || true
  case_end
}
trap restore_colours EXIT

# rect TITLE: "X Y W H" of the window on the screen.
rect() {
  window_line "$1" 1 | sed -n 's/.* rect=\([0-9-]*\),\([0-9-]*\),\([0-9]*\)x\([0-9]*\) .*/\1 \2 \3 \4/p'
}
# controls_origin TITLE: "X Y" on the screen of the top left corner of the
# window's shown controls, wherever they have grown to their texts.
controls_origin() {
  drv children "$1" | awk '/ visible=1 / {
      split(substr($0, index($0, " rect=") + 6), r, "[,x ]")
      if (!n++ || r[1] < x) x = r[1]
      if (n == 1 || r[2] < y) y = r[2]
    } END { if (n) print x, y; else exit 1 }'
}
# share SHOT GEOMETRY COLOUR: per cent of the region's pixels that are that colour.
share() {
  local size=${2%%+*} all
  all=$((${size%x*} * ${size#*x}))
  echo $(((all - $(unlike "$1" "$2" "$3")) * 100 / all))
}
at_least() { (($(share "$1" "$2" "$3") >= $4)); }
none_of() { (($(share "$1" "$2" "$3") == 0)); }
# pixel_is SHOT X,Y COLOUR
pixel_is() {
  local got
  got=$(pixel "$1" "$2")
  [[ $got == "$3" ]] || { log "$1 at $2: $got, not $3"; return 1; }
}

prog_start
check "the splash is shown" drv wait-window "$MAIN_TITLE" 5000
sleep 0.5
shot splash
# The splash has no frame: its window is its picture and texts.
read -r sx sy sw sh <<<"$(rect "$MAIN_TITLE")"

check "the splash is framed in the window-text colour" \
  pixel_is splash "$sx,$((sy + 100))" "$(srgb $WINDOW_TEXT)"
check "on all four sides" pixel_is splash "$((sx + sw - 1)),$((sy + sh - 1))" "$(srgb $WINDOW_TEXT)"
check "its picture stays inside the frame" \
  at_least splash "200x20+$((sx + 30))+$((sy + 170))" "$KOYU_KIRMIZI" 20
# Label1 at (64, 16), 146 x 19: its letters on the button face.
check "its texts stand on the button face" \
  at_least splash "146x19+$((sx + 64))+$((sy + 16))" "$(srgb $FACE)" 40
check "in the button-text colour" at_least splash "146x19+$((sx + 64))+$((sy + 16))" "$(srgb $FACE_TEXT)" 5
check "not in white" none_of splash "146x19+$((sx + 64))+$((sy + 16))" 'srgb(255,255,255)'
drv wait-gone "$MAIN_TITLE" 5000 >/dev/null

check "\"Ayarlar\" opens the settings window" drv command "$MENU_SETTINGS"
drv wait-window "$SETTINGS_TITLE" 3000 >/dev/null
sleep 0.5
shot settings
# Its schedule's group stands at (8, 8), the top left of all its controls.
read -r ax ay <<<"$(controls_origin "$SETTINGS_TITLE")"
ax=$((ax - 8)) ay=$((ay - 8))
# The schedule's group and the three check boxes: 257 x 249 at (8, 8).
CHOICES="257x249+$((ax + 8))+$((ay + 8))"
check "the settings window's background is the button face" \
  pixel_is settings "$((ax + 3)),$((ay + 3))" "$(srgb $FACE)"
check "its choices stand on the button face" at_least settings "$CHOICES" "$(srgb $FACE)" 60
# Thin letters: about 1.5 % of the region with Comic Neue.
check "in the button-text colour" at_least settings "$CHOICES" "$(srgb $FACE_TEXT)" 1
check "with nothing of the dark red" none_of settings "$CHOICES" "$KOYU_KIRMIZI"
# The first check box's caption, right of its box (whose edges are the
# system's 3D white).
check "nor white letters" none_of settings "200x13+$((ax + 40))+$((ay + 186))" 'srgb(255,255,255)'
check "and no error box" no_error_box

