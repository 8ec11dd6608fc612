#!/usr/bin/env bash
# The settings window on a stored file: it shows the file's choices, read
# back from its controls; "Kaydet" writes the staged records and, ticked,
# the quoted Run value of the machine-wide key; unticked, the value is gone.
source "$(dirname "$0")/lib.sh"
case_begin settings "${1:-}"

SETTINGS_TITLE="Ayarlar..."
RUN_KEY='Software\Microsoft\Windows\CurrentVersion\Run'
RUN_VALUE=$APP_TITLE
GROUP_CAPTION="  Razi Söyleme ve Gösterme Ayarları  "

# Every half hour, balloon off, speech on, start with Windows on, as a save
# from nothing leaves them: record k holds fields 1 to k.
STORED=2001
# Then every 10 minutes, balloon on, speech off, start with Windows on. The
# window's load left record 4 in memory, so the later fields of records 1
# to 3 still hold the old choices.
FIRST_SAVE=3111
# And the same with start with Windows off.
SECOND_SAVE=3110

# The check state and text of each choice, as BM_GETCHECK gives them,
# without the frame of the schedule's group.
choices() {
  drv children "$SETTINGS_TITLE" |
    sed -n 's/^.* class=Button check=\([0-9]\) text=\(.*\)$/\1 \2/p' | grep -vF "$GROUP_CAPTION"
}
# shows STATES: the window's choices are these, one "check text" a line, in
# the window's order.
shows() {
  local now
  now=$(choices)
  [[ $now == "$1" ]] || { log "the window shows:"$'\n'"$now"; return 1; }
}
states() {
  printf '%s\n' "$1 Her saat başında söylesin" "$2 Her yarım saatte bir söylesin" \
    "$3 Her 10 dk'da bir söylesin" "$4 Her dakikada bir söylesin" \
    "$5 Razi Bilgisini Baloncuk'la da Göstersin..." "$6 Razi Bilgisini Konuşarak Söylemesin.." \
    "$7 Razi Bilgisayar Açıldığında Başlasın.."
}

open_settings() { drv command "$MENU_SETTINGS" && drv wait-window "$SETTINGS_TITLE" 3000; }
save() { drv click "$SETTINGS_TITLE" Kaydet && drv wait-gone "$SETTINGS_TITLE" 3000; }
# file_is NEW [LOADED]: the settings file is as that save leaves it.
file_is() { cmp -s <(records "$@") "$APP_DIR/$SETTINGS_FILE"; }
no_run_value() { no_value "$1\\$RUN_KEY" "$RUN_VALUE"; }

# The prefix may hold a value from an earlier case.
for root in HKLM HKCU; do w reg delete "$root\\$RUN_KEY" /v "$RUN_VALUE" /f >/dev/null 2>&1 || true; done
records "$STORED" >"$APP_DIR/$SETTINGS_FILE"

# The clock's reload at second 00 would put the stored choices back into the
# window while it is being changed: the case keeps within one minute.
before_next_minute 25
xdotool mousemove 300 200
prog_start
check "the clock goes into the tray" wait_shot tray 15 tray_icons
check "\"Ayarlar\" opens the settings window" open_settings
check "which shows the stored choices" shows "$(states 0 1 0 0 0 0 1)"
shot settings

drv click "$SETTINGS_TITLE" "Her 10 dk'da bir söylesin"
drv click "$SETTINGS_TITLE" "Razi Bilgisini Baloncuk'la da Göstersin..."
drv click "$SETTINGS_TITLE" "Razi Bilgisini Konuşarak Söylemesin.."
check "the clicks change them" shows "$(states 0 0 1 0 1 1 1)"
shot changed
check "\"Kaydet\" saves and hides the window" save
check "the file holds the new choices in stages, 40 bytes" file_is "$FIRST_SAVE" "$STORED"
exe=$(w winepath -w "$APP_DIR/$PROGRAM" | tr -d '\r')
check "the Run value holds the quoted path: \"$exe\"" \
  value_is "HKLM\\$RUN_KEY" "$RUN_VALUE" "\"$exe\""
check "under the machine's key only" no_run_value HKCU
check "and no error box" no_error_box

check "\"Ayarlar\" opens the window again" open_settings
check "with the saved choices" shows "$(states 0 0 1 0 1 1 1)"
drv click "$SETTINGS_TITLE" "Razi Bilgisayar Açıldığında Başlasın.."
check "start with Windows is unticked" shows "$(states 0 0 1 0 1 1 0)"
check "\"Kaydet\" saves again" save
check "the file holds start with Windows off" file_is "$SECOND_SAVE" "$FIRST_SAVE"
check "the Run value is gone" no_run_value HKLM
check "from the user's key as well" no_run_value HKCU
check "and no error box" no_error_box
