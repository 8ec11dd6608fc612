#!/usr/bin/env bash
# "Saati Sustur..." while the time is being spoken: the clip that is playing
# ends, nothing follows it (no closing clip), and the balloon's icon, which
# only the end of a speech takes away, stays in the tray.
source "$(dirname "$0")/lib.sh"
case_begin program_silence "${1:-}"

# With the fresh, empty settings file (every minute, balloon, speech) the
# request is announced at the next tick; the case keeps between two seconds
# 00, so that no scheduled announcement speaks in between.
before_next_minute 25

into_tray() { drv wait-window "$MAIN_TITLE" 5000 && drv wait-gone "$MAIN_TITLE" 4000; }
heard_something() { [[ -n $(clips_heard) ]]; }
# A beginning of the full speech, without its closing clip.
cut_short() {
  local heard
  heard=$(clips_heard)
  [[ -n $heard && $full$'\n' == "$heard"$'\n'* && $heard != *501* ]]
}

prog_start
check "the clock goes into the tray" into_tray
asked=$(date +%s)
check "\"Saati Söyle..!\" is chosen" drv command "$MENU_SAY"
full=$(spoken_clips "$(date +%H%M)")
check "the speech begins" wait_for 4 heard_something
check "\"Saati Sustur...\" is chosen" drv command "$MENU_SILENCE"
so_far=$(clips_heard)
text=$(balloon_text) || true
shot balloon
check "the balloon shows the time of the request" balloon_says "$text" "$asked" $((asked + 2))
check "at an icon of its own: two in the tray" tray_holds balloon 2
# Long enough for the whole speech to have ended, had it gone on.
sleep 9
check "the speech stopped short of its end: ${full//$'\n'/ }" cut_short
# A clip still being written may read as cut; the count of clips tells.
check "no clip started after the silence" test "$(clips_heard | wc -l)" = "$(wc -l <<<"$so_far")"
shot after
check "the balloon's icon is still in the tray: two icons" tray_holds after 2

check "\"Çıkış\" is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10
