#!/usr/bin/env bash
# Quiet hours set in the "Sessizlik..." window to include now: "Kaydet"
# writes them to the INI file beside the exe, the next minute is silent at
# once, the 40-byte settings file is left as it was, and a new start reads
# them back.
source "$(dirname "$0")/lib.sh"
case_begin quiet_hours "${1:-}"

INI_FILE="Belmora Razi.ini"
QUIET_TITLE="Sessizlik..."
records 4100 >"$APP_DIR/$SETTINGS_FILE"

ini_has() { iconv -f UTF-16 -t UTF-8 "$APP_DIR/$INI_FILE" | tr -d '\r' | grep -qxF "$1"; }
nothing_heard() { [[ -z $(clips_heard) ]]; }
settings_unchanged() { cmp -s <(records 4100) "$APP_DIR/$SETTINGS_FILE"; }
open_window() { drv command "$MENU_QUIET_WINDOW" && drv wait-window "$QUIET_TITLE" 3000; }
save() { drv click "$QUIET_TITLE" "&Kaydet" && drv wait-gone "$QUIET_TITLE" 3000; }

# The choices and the save keep within one minute.
before_next_minute 25
xdotool mousemove 300 200
prog_start
check "the clock goes into the tray" wait_shot tray 15 tray_icons
check "\"Sessizlik...\" opens its window" open_window
# From the 5 minutes in which now lies, for an hour (across midnight too).
now=$(date +%s)
from=$(date -d "@$((now / 300 * 300))" +%H:%M)
to=$(date -d "@$((now / 300 * 300 + 3600))" +%H:%M)
check "quiet hours are ticked" drv click "$QUIET_TITLE" "Sessiz &saatler olsun"
check "they start at $from" drv select "$QUIET_TITLE" "&Başlangıç:" "$from"
check "and end at $to" drv select "$QUIET_TITLE" "Bi&tiş:" "$to"
sleep 0.3
shot window
check "\"Kaydet\" saves and hides the window" save
check "the INI file holds them" ini_has "SessizSaatler=1"
check "from $from" ini_has "Baslangic=$from"
check "to $to" ini_has "Bitis=$to"

sleep $((60 - $(date +%s) % 60 + 9))
check "the next minute says nothing" nothing_heard
check "the settings file is as it was" settings_unchanged

check "\"Çıkış\" is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10

# Started again, the clock reads them back from the file.
shows() { drv children "$QUIET_TITLE" | grep -qF " $1"; }
prog_start
check "the clock goes into the tray again" wait_shot tray_again 15 tray_icons
check "and its window shows the saved choices" open_window
check "quiet hours ticked" shows "check=1 text=Sessiz &saatler olsun"
check "from $from" shows "class=ComboBox text=$from"
check "to $to" shows "class=ComboBox text=$to"
check "\"Çıkış\" is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10
