#!/usr/bin/env bash
# A settings file beside the exe that Windows will not let the clock write
# (read-only): the clock does what it says (every minute, balloon on, not
# speaking), the window shows it, and "Kaydet" writes the user's copy in the
# user's application data folder, leaving the file beside the exe as it was,
# and takes the INI file's values there with it; the next start reads the
# user's copy.
source "$(dirname "$0")/lib.sh"
case_begin settings_readonly "${1:-}"

SETTINGS_TITLE="Ayarlar..."
STORED=4110
# Then every 10 minutes, speech on; the load left record 4 in memory.
SAVED=3100
INI_FILE="Belmora Razi.ini"
# Values no check of the case hears or sees, as a user's editor writes them.
INI_TEXT=$'[Sessizlik]\r\nBaslangic=03:15\r\n[Ses]\r\nDuzey=40\r\n'

appdata=$(w cmd /c 'echo %APPDATA%' | tr -d '\r')
USER_COPY_DIR="$(w winepath -u "$appdata" | tr -d '\r')/BeLMoRa RazI"
rm -rf "$USER_COPY_DIR"  # left by an earlier case of the run, if any

# Wine runs as root here, which the read-only attribute does not stop: the
# immutable flag makes Wine answer "access denied", as Windows does.
records "$STORED" >"$APP_DIR/$SETTINGS_FILE"
printf '%s' "$INI_TEXT" >"$APP_DIR/$INI_FILE"
chattr +i "$APP_DIR/$SETTINGS_FILE"
release_and_end() {
  local rc=$?
  chattr -i "$APP_DIR/$SETTINGS_FILE" 2>/dev/null || true
  rm -rf "$USER_COPY_DIR"
  (exit "$rc")
  case_end
}
trap release_and_end EXIT

GROUP_CAPTION="  Razi Söyleme ve Gösterme Ayarları  "
# shows STATES: the four schedule items and the three check boxes in the
# window's order, 1 for each one ticked.
shows() {
  local now
  now=$(drv children "$SETTINGS_TITLE" | grep -vF "$GROUP_CAPTION" |
    sed -n 's/^.* class=Button check=\([0-9]\) text=.*$/\1/p' | tr -d '\n')
  [[ $now == "$1" ]] || { log "the window shows: $now"; return 1; }
}
# user_ini_has LINE: the INI file in the user's folder, UTF-16 as the system
# writes it, holds that line.
user_ini_has() {
  iconv -f UTF-16 -t UTF-8 "$USER_COPY_DIR/$INI_FILE" 2>/dev/null | tr -d '\r' | grep -qxF "$1"
}
open_settings() { drv command "$MENU_SETTINGS" && drv wait-window "$SETTINGS_TITLE" 3000; }
save() { drv click "$SETTINGS_TITLE" Kaydet && drv wait-gone "$SETTINGS_TITLE" 3000; }

before_next_minute 10
now=$(date +%s)
minute=$((now - now % 60 + 60))
prog_start
check "the clock goes into the tray" wait_shot tray 15 tray_icons
sleep $((minute - $(date +%s) > 0 ? minute - $(date +%s) : 0))
check "the balloon shows at second 00" wait_shot balloon 6 balloon
sleep $((minute + 11 - $(date +%s)))
check "and the time is not spoken" test -z "$(clips_heard)"
check "with no error box" no_error_box

check "\"Ayarlar\" opens the settings window" open_settings
check "which shows the stored choices" shows 0001110
drv click "$SETTINGS_TITLE" "Her 10 dk'da bir söylesin"
drv click "$SETTINGS_TITLE" "Razi Bilgisini Konuşarak Söylemesin.."
check "the clicks change them" shows 0010100
check "\"Kaydet\" saves and hides the window" save
check "with no error box" no_error_box
check "the file beside the exe is as it was" \
  cmp -s <(records "$STORED") "$APP_DIR/$SETTINGS_FILE"
check "the user's copy holds the save, in stages over the stored choices" \
  cmp -s <(records "$SAVED" "$STORED") "$USER_COPY_DIR/$SETTINGS_FILE"
check "the INI file's values went with it" user_ini_has "Baslangic=03:15"
check "all of them" user_ini_has "Duzey=40"
check "the INI file beside the exe is as it was" cmp -s <(printf '%s' "$INI_TEXT") "$APP_DIR/$INI_FILE"

check "the exit command is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10

# Started again, while the file beside the exe still cannot be written.
prog_start
check "the clock goes into the tray again" wait_shot tray_again 15 tray_icons
check "\"Ayarlar\" opens the settings window again" open_settings
check "which shows the saved choices, from the user's copy" shows 0010100
check "the exit command is chosen again" drv command "$MENU_EXIT"
check "the program ends again" prog_wait_exit 10
