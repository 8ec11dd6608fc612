#!/usr/bin/env bash
# A Turkish user of a Windows whose ANSI code page is 1252 (a German or
# English Windows with Turkish formats), with the clock in a folder named
# with Turkish letters: the balloons read back letter for letter, the
# locale's date as well as the program's own text, and the settings file and
# the INI file beside the exe are read and written.
source "$(dirname "$0")/lib.sh"
# Wine takes the ANSI code page from LC_CTYPE and the user's locale from
# LANG: Turkish formats on the code page of Western Europe.
export LC_CTYPE=de_DE.UTF-8
case_begin codepage "${1:-}"

SETTINGS_TITLE="Ayarlar..."
INI_FILE="Belmora Razi.ini"
SUB_HOUR=0  # "1 Saat" in the "Sessiz Kal" submenu
CTRL_SHIFT_ALT=7 KEY_S=0x53

# C:\users\Şükrü\İndirilenler\Saat, which no single-byte path of code page
# 1252 can name (Ş and İ are not in it). The prefix outlives the case under
# run_all.sh, so the folder goes with the case.
turkish_home=$WINEPREFIX/drive_c/users/Şükrü
APP_DIR=$turkish_home/İndirilenler/Saat
mkdir -p "$APP_DIR"
cp "$EXE_DIR/$PROGRAM" "$APP_DIR/"
# case_end reads the case's exit status from $?.
leave() {
  local rc=$?
  rm -rf "$turkish_home"
  set +e
  (exit "$rc")
  case_end
}
trap leave EXIT

# Every minute, balloon on, speech on, no autostart (the window's own state
# would have it ticked); the key combination that another program holds.
records 4100 >"$APP_DIR/$SETTINGS_FILE"
printf '[Kisayol]\r\nSaatiSoyle=Ctrl+Shift+Alt+S\r\n' >"$APP_DIR/$INI_FILE"

open_settings() { drv command "$MENU_SETTINGS" && drv wait-window "$SETTINGS_TITLE" 3000; }
save() { drv click "$SETTINGS_TITLE" Kaydet && drv wait-gone "$SETTINGS_TITLE" 3000; }
stored_choices() { shows "Her dakikada bir söylesin" 1 && shows "Razi Bilgisayar Açıldığında Başlasın.." 0; }
tip_texts() { drv tooltips 8000 | sed -n 's/^.* text=//p'; }
told_held() { tip_texts | grep -qF "Ctrl+Shift+Alt+S tuşlarını başka bir program kullanıyor."; }
# date_balloon: the date-and-time balloon shows, its text in `text`; the
# shell may still show the one before it for a while.
date_balloon() {
  text=$(drv tooltips 1000 | sed -n 's/^.* text=\(<<.*\)$/\1/p' | head -n 1)
  [[ -n $text ]]
}
# choice TEXT: the check state of that choice of the settings window.
choice() { drv children "$SETTINGS_TITLE" | sed -n "s/^.* check=\([0-9]\) text=$1\$/\1/p"; }
shows() { [[ $(choice "$1") == "$2" ]]; }
file_is() { cmp -s <(records "$@") "$APP_DIR/$SETTINGS_FILE"; }
# The INI file, UTF-16 as the system writes it, holds a mute until some time.
ini_holds_mute() {
  iconv -f UTF-16 -t UTF-8 "$APP_DIR/$INI_FILE" 2>/dev/null | tr -d '\r' | grep -q '^SessizKalBitis=.'
}
# turkish_only TEXT: TEXT has a letter that code page 1252 lacks.
turkish_only() { grep -q '[ıİşŞğĞ]' <<<"$1"; }
# The exe's local day (TZ, for it and this script): today, tomorrow or
# yesterday, whichever first has a month or weekday name with such a letter
# (of the leads on UTC of real zones, +14:00 and -10:00 reach furthest).
day_zone=
for zone in "${TZ:-UTC0}" LOC-14 LOC+10; do
  turkish_only "$(TZ=$zone LC_ALL=$WINE_LOCALE date +'%B %A')" && day_zone=$zone && break
done
if [[ -n $day_zone ]]; then
  export TZ=$day_zone
else
  log "no day within reach has a name that code page 1252 lacks: only the held combination's balloon tells"
fi

check "the system's ANSI code page is 1252, the user's locale Turkish" \
  test "$(drv codepage)" == "acp=1252 locale=tr-TR"

drv hold-hotkey "$CTRL_SHIFT_ALT" "$KEY_S" 60000 >"$case_dir/holder.log" &
holder=$!
check "another program holds the combination" wait_for 5 grep -qx held "$case_dir/holder.log"

before_next_minute 30
xdotool mousemove 300 200
check "the clock in C:\\users\\Şükrü\\İndirilenler\\Saat goes into the tray" prog_in_tray
check "the INI file is read: the balloon says, letter for letter, that the combination is held" \
  told_held
shot held

asked=$(date +%s)
check "\"Saati Söyle..!\" is chosen" drv command "$MENU_SAY"
text=
check "the settings file is read: the date's balloon shows" wait_for 15 date_balloon
shot balloon
check "its date reads letter for letter: $(LC_ALL=$WINE_LOCALE date -d "@$asked" +'%d %B %Y %A')" \
  balloon_says "$text" "$asked" $((asked + 2))
log "balloon text: $text"

# The clock's reload at second 00 would put the stored choices back into the
# window while it is being changed.
before_next_minute 25
check "\"Ayarlar\" opens the settings window" open_settings
check "which shows the stored choices: every minute, no autostart" stored_choices
drv click "$SETTINGS_TITLE" "Razi Bilgisini Baloncuk'la da Göstersin..."
check "\"Kaydet\" saves" save
check "the settings file is written: balloon off" file_is 4000 4100

check "\"Sessiz Kal\" for \"1 Saat\" is chosen" drv subcommand "$MENU_QUIET" "$SUB_HOUR"
check "the INI file is written: it holds until when" wait_for 3 ini_holds_mute

check "\"Çıkış\" is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10
end_child "$holder"
