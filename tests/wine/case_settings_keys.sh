#!/usr/bin/env bash
# The settings window with keys alone: the arrow keys change the schedule,
# Enter saves as "Kaydet" does, Esc closes without saving; and a screen
# reader finds "Kaydet" as a push button by its name.
source "$(dirname "$0")/lib.sh"
case_begin settings_keys "${1:-}"

SETTINGS_TITLE="Ayarlar..."
ROLE_SYSTEM_PUSHBUTTON=43
# Every half hour, balloon off, speech on, start with Windows on.
STORED=2001
# Down from the half hour's button: every 10 minutes, the rest as they were.
SAVED=3001

open_settings() {
  drv command "$MENU_SETTINGS" && drv wait-window "$SETTINGS_TITLE" 3000 || return 1
  # Without a window manager the X keyboard focus stays where it was: given
  # to the window, as a window manager gives it to a window in front.
  xdotool search --onlyvisible --name "^$SETTINGS_TITLE\$" windowfocus --sync || return 1
  wait_for 3 focus_is "window=$SETTINGS_TITLE class=Button text=$1"
}
focus_is() { [[ $(drv focus) == "$1" ]]; }
gone() { drv wait-gone "$SETTINGS_TITLE" 3000; }
file_is() { cmp -s <(records "$@") "$APP_DIR/$SETTINGS_FILE"; }
file_holds() { cmp -s "$1" "$APP_DIR/$SETTINGS_FILE"; }

records "$STORED" >"$APP_DIR/$SETTINGS_FILE"
# The clock's reload at second 00 would put the stored choices back into the
# window while the keys change them.
before_next_minute 25
prog_start
check "the clock goes into the tray" wait_shot tray 15 tray_icons

check "the settings window opens, focused on the stored schedule" \
  open_settings "Her yarım saatte bir söylesin"
check "a screen reader finds \"Kaydet\" as a push button by its name" \
  test "$(drv accessible "$SETTINGS_TITLE" Kaydet)" == "role=$ROLE_SYSTEM_PUSHBUTTON name=Kaydet"
xdotool key Down
check "Down chooses the next schedule" \
  wait_for 3 focus_is "window=$SETTINGS_TITLE class=Button text=Her 10 dk'da bir söylesin"
shot changed
xdotool key Return
check "Enter saves and hides the window" gone
check "the file holds the new schedule in stages" file_is "$SAVED" "$STORED"
check "and no error box" no_error_box

cp "$APP_DIR/$SETTINGS_FILE" "$case_dir/saved.ktz"
before_next_minute 15
check "the window opens again on the saved schedule" open_settings "Her 10 dk'da bir söylesin"
xdotool key Down
check "Down chooses another" \
  wait_for 3 focus_is "window=$SETTINGS_TITLE class=Button text=Her dakikada bir söylesin"
xdotool key Escape
check "Esc hides the window" gone
check "without saving" file_holds "$case_dir/saved.ktz"
check "and no error box" no_error_box
check "the exit command is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10
