#!/usr/bin/env bash
# "Sessiz Kal" for an hour from the tray, on a minute that is not a multiple
# of 5: the INI file beside the exe holds until when, with the local clock's
# lead on UTC, and the tooltip says it; the clock started again reads it back
# without a box, the next scheduled minute is silent and shows no balloon
# (the default), and "Sesi Aç" makes the following minute speak again.
source "$(dirname "$0")/lib.sh"
case_begin quiet_mute "${1:-}"

# The exe's local time three hours ahead of UTC, as this script's dates.
export TZ=LOC-03

INI_FILE="Belmora Razi.ini"
SUB_HOUR=0 SUB_SOUND_ON=3  # commands of the "Sessiz Kal" submenu, without separators
# Every minute, balloon on, speech on.
records 4100 >"$APP_DIR/$SETTINGS_FILE"

# ini_has LINE: the INI file, UTF-16 as the system writes it, holds that line.
ini_has() { iconv -f UTF-16 -t UTF-8 "$APP_DIR/$INI_FILE" 2>/dev/null | tr -d '\r' | grep -qxF "$1"; }
# until_text EPOCH: its "hh:mm" with the ending of the dative after the last
# word spoken, as the tooltip says it: the minutes' last digit, or their tens,
# or for a whole hour the hour's ("14:05'e", "14:30'a", "20:00'ye").
until_text() {
  local hhmm last ending
  local -a ones=(a e ye e e e ya ye e a) tens=(a a ye a a ye)
  hhmm=$(date -d "@$1" +%H:%M)
  last=$((10#${hhmm#*:} ? 10#${hhmm#*:} : 10#${hhmm%:*}))
  if ((last % 10)); then ending=${ones[last % 10]}; else ending=${tens[last / 10]}; fi
  printf "%s'%s" "$hhmm" "$ending"
}
# tooltip_is TEXT: resting the mouse on the clock's icon shows a tooltip with
# exactly that text.
tooltip_is() {
  xdotool mousemove 500 300
  sleep 0.3
  xdotool mousemove "${TRAY_ICON_SPOT%,*}" "${TRAY_ICON_SPOT#*,}"
  local tips tip
  tips=$(drv tooltips 5000) || return 1
  while IFS= read -r tip; do
    [[ ${tip#* text=} == "$1" ]] && return 0
  done <<<"$tips"
  log "tooltips: $tips"
  return 1
}
# after_next_minute SECONDS: returns that many seconds after the next second 00.
after_next_minute() { sleep $((60 - $(date +%s) % 60 + $1)); }
# heard_since COUNT CLIPS: after the first COUNT clips heard, these were heard.
heard_since() { [[ $(clips_heard | tail -n "+$(($1 + 1))") == "$2" ]]; }
count_heard() { clips_heard | grep -c . || true; }
no_balloon() { shot "$1" && ! balloon "$1"; }
# no_box_within MS: no message box of the program comes up within MS.
no_box_within() { ! drv dialog "$APP_TITLE" "$1" >/dev/null; }

prog_start
check "the clock goes into the tray" wait_shot tray 15 tray_icons
# Late in a minute, so that the mute comes before the minute turns and the
# wait for it is short; its end, a minute past the hour on, not a multiple of 5.
until left=$((60 - $(date +%s) % 60)) && end=$((($(date +%s) + 3600 + 59) / 60 * 60))
  ((left >= 10 && left <= 20 && end / 60 % 5 != 0)); do sleep 0.5; done
# The menu opens at the mouse: just above the icon, whose tooltip would cover it.
xdotool mousemove 1010 740
check "the tray menu opens \"Sessiz Kal\"" drv submenu "$MENU_QUIET"
sleep 0.5
shot submenu
drv menu-escape
check "\"1 Saat\" is chosen" drv subcommand "$MENU_QUIET" "$SUB_HOUR"
# The command runs once the menu has closed.
stored="SessizKalBitis=$(date -d "@$end" '+%Y-%m-%d %H:%M %:z')"
check "the INI file holds until when: $stored" wait_for 3 ini_has "$stored"
check "the tooltip says until when" tooltip_is "BeLMoRa RazI - $(until_text "$end") kadar sessiz"
shot muted

# A restart within the mute: no box, and the mute holds.
check "\"Çıkış\" is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10
prog_start
check "the clock started again goes into the tray" wait_shot tray_again 15 tray_icons
check "and shows no box" no_box_within 3000
check "its tooltip says until when" tooltip_is "BeLMoRa RazI - $(until_text "$end") kadar sessiz"
check "the INI file still holds it" ini_has "$stored"
heard=$(count_heard)  # a minute that turned while the clock started has spoken

# A balloon would be up by now, and gone with the end of the speech.
after_next_minute 4
check "the minute after shows no balloon" no_balloon silent_minute
sleep 5
check "and says nothing" heard_since "$heard" ""

check "\"Sesi Aç\" is chosen" drv subcommand "$MENU_QUIET" "$SUB_SOUND_ON"
heard=$(count_heard)
check "the INI file holds no mute" wait_for 3 ini_has "SessizKalBitis="
check "the tooltip is the clock's own again" tooltip_is "BeLMoRa RazI"
after_next_minute 0
spoken=$(spoken_clips "$(date +%H%M)")
sleep 9
check "the following minute speaks: ${spoken//$'\n'/ }" heard_since "$heard" "$spoken"

check "\"Çıkış\" is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10
