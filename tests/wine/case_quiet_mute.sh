#!/usr/bin/env bash
# "Sessiz Kal" for an hour from the tray: the INI file beside the exe holds
# until when, the tooltip says it, the next scheduled minute is silent and
# shows no balloon (the default), and "Sesi Aç" makes the following minute
# speak again.
source "$(dirname "$0")/lib.sh"
case_begin quiet_mute "${1:-}"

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

prog_start
check "the clock goes into the tray" wait_shot tray 15 tray_icons
# Late in a minute, so that the mute comes before the minute turns and the
# wait for it is short.
until left=$((60 - $(date +%s) % 60)); ((left >= 10 && left <= 20)); do sleep 0.5; done
# The menu opens at the mouse: just above the icon, whose tooltip would cover it.
xdotool mousemove 1010 740
check "the tray menu opens \"Sessiz Kal\"" drv submenu "$MENU_QUIET"
sleep 0.5
shot submenu
drv menu-escape
end=$((($(date +%s) + 3600 + 59) / 60 * 60))
check "\"1 Saat\" is chosen" drv subcommand "$MENU_QUIET" "$SUB_HOUR"
heard=$(count_heard)  # a minute that turned while the clock started has spoken
# The command runs once the menu has closed.
check "the INI file holds until when" \
  wait_for 3 ini_has "SessizKalBitis=$(date -d "@$end" '+%Y-%m-%d %H:%M')"
check "the tooltip says until when" tooltip_is "BeLMoRa RazI - $(until_text "$end") kadar sessiz"
shot muted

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
