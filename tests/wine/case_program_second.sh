#!/usr/bin/env bash
# One clock at a time: a second start while the clock runs shows only the
# message "Program Şuan Çalışıyor..!" and, once it is dismissed, ends with
# exit code 0, leaving the settings file alone; the first clock carries on
# as before. Once that one has ended, a new start runs normally.
source "$(dirname "$0")/lib.sh"
case_begin program_second "${1:-}"

BOX_TEXT="Program Şuan Çalışıyor..!"
BOX=$case_dir/box.txt

# Saved settings of every hour, no balloon, no speech: no minute of the case
# brings a balloon's icon into the tray that is compared below.
records 1010 >"$APP_DIR/$SETTINGS_FILE"

into_tray() {
  drv wait-window "$MAIN_TITLE" 5000 && drv wait-gone "$MAIN_TITLE" 4000 &&
    wait_shot "$1" 3 tray_holds 1
}
splash_visible() { [[ -n $(window_line "$MAIN_TITLE" 1) ]]; }
no_splash() { ! splash_visible; }
box_shown() { drv dialog "$APP_TITLE" 5000 >"$BOX"; }
box_says() { grep -q " class=Static text=$BOX_TEXT\$" "$BOX"; }
box_one_button() { [[ $(grep -c ' class=Button ' "$BOX") == 1 ]]; }
settings_untouched() { cmp -s <(records 1010) "$APP_DIR/$SETTINGS_FILE"; }
first_runs() { kill -0 "$first_pid" 2>/dev/null; }
about_opens() { drv command "$MENU_ABOUT" && drv wait-window "Hakkında..." 3000; }
exit_chosen() { drv command "$MENU_EXIT" && prog_wait_exit 10 && [[ $PROG_RC == 0 ]]; }

prog_start
first_pid=$prog_pid
check "the first clock goes into the tray" into_tray tray

prog_start
check "a second start shows a message box" box_shown
shot second-start
check "captioned \"$APP_TITLE\", saying \"$BOX_TEXT\"" box_says
check "with one button" box_one_button
check "the second start shows no splash" no_splash
check "and no tray icon of its own" tray_holds second-start 1
button=$(sed -n 's/.* class=Button .* text=//p' "$BOX")
check "the button \"$button\" dismisses it" drv dialog-click "$APP_TITLE" "$button"
check "the second start then ends" prog_wait_exit 5
check "with exit code 0" test "${PROG_RC:-none}" = 0
check "leaving the settings file as it was" settings_untouched

prog_pid=$first_pid
check "the first clock still runs" first_runs
shot first-after
check "with its icon in the tray" tray_same first-after tray
check "and answers its menu" about_opens
drv close "Hakkında..."
check "it ends on \"Çıkış\", with exit code 0" exit_chosen

prog_start
check "a start after that runs normally into the tray" into_tray again
check "and ends on \"Çıkış\", with exit code 0" exit_chosen
