# shellcheck shell=bash disable=SC2034  # names for the cases that source it
# Reading the screen: screenshots of the virtual desktop, their pixels, the
# tray's icons and the balloon. Sourced by lib.sh.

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

# The clock's own icon, the first one in the tray, at its right end.
TRAY_ICON_SPOT=1013,758

# --- screenshots and pixels ----------------------------------------------------

# shot NAME: a picture of the whole virtual desktop, kept as an artefact.
shot() { import -display "$DISPLAY" -window root "$SHOTS/$1.png"; }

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

# icon_at SHOT X,Y: the taskbar shows something other than itself there.
icon_at() { [[ $(pixel "$1" "$2") != "$(pixel "$1" "$TASKBAR_SPOT")" ]]; }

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
