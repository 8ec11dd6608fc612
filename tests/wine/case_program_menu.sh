#!/usr/bin/env bash
# The program as a user meets it: the splash, then only the tray icon; the
# tray menu on a right click; "Ayarlar" and a double click on the icon open
# the one settings window, "Hakkında" the one About window, however often
# they are asked for; "Saati Söyle..!" shows the balloon and speaks the
# time, and a second request within the minute is answered with clip 505;
# "Çıkış" takes the icon away and ends the program.
source "$(dirname "$0")/lib.sh"
case_begin program_menu "${1:-}"

SETTINGS_TITLE="Ayarlar..."
ABOUT_TITLE="Hakkında..."

window_handle() { window_line "$1" | cut -d' ' -f1; }
windows_titled() {
  drv list | awk -v title=" title=$1" 'substr($0, length($0) - length(title) + 1) == title' |
    wc -l
}
# one_window TITLE HANDLE: the program has one window of that title, that
# one, and it is on the screen.
one_window() {
  [[ $(windows_titled "$1") == 1 && $(window_handle "$1") == "$2" && -n $(window_line "$1" 1) ]]
}
in_front() { [[ $(visible_forms | head -n 1) == "$1" ]]; }
no_window() { [[ -z $(visible_forms) ]]; }
choose_and_wait() { drv command "$1" && drv wait-window "$2" 3000; }
double_click_and_wait() { click_icon 1 2 && drv wait-window "$1" 3000; }
close_and_wait() { drv close "$1" && drv wait-gone "$1" 2000; }

# With the fresh, empty settings file the clock announces at every second 00;
# the case keeps between two of them, so that it hears only the clips it asks
# for and the minute being spoken cannot change.
before_next_minute 30

prog_start
check "the splash is shown" drv wait-window "$MAIN_TITLE" 5000
shot splash
check "the splash hides within 4 s" drv wait-gone "$MAIN_TITLE" 4000
check "then the tray icon shows, one" wait_shot tray 3 tray_holds 1
check "and no window of the program is on the screen" no_window

# A right click on the icon opens the menu where the pointer is; a click
# elsewhere closes it with nothing chosen.
check "the clock's icon is at the right end of the tray" icon_at tray "$TRAY_ICON_SPOT"
click_icon 3
check "a right click on the icon opens the menu" wait_for 3 menu_open
shot menu
xdotool mousemove 300 200 click 1
check "a click elsewhere closes it" wait_for 3 menu_closed

check "\"Ayarlar\" opens the settings window" choose_and_wait "$MENU_SETTINGS" "$SETTINGS_TITLE"
shot settings
settings_window=$(window_handle "$SETTINGS_TITLE")
check "\"Hakkında\" opens the About window" choose_and_wait "$MENU_ABOUT" "$ABOUT_TITLE"
about_window=$(window_handle "$ABOUT_TITLE")
check "in front of the settings window" in_front "$ABOUT_TITLE"

click_icon 1 2
check "a double click brings the open settings window to the front" \
  wait_for 3 in_front "$SETTINGS_TITLE"
check "and there is still one settings window" one_window "$SETTINGS_TITLE" "$settings_window"
drv command "$MENU_SETTINGS"
check "\"Ayarlar\" again opens no second one" one_window "$SETTINGS_TITLE" "$settings_window"
drv command "$MENU_ABOUT"
check "\"Hakkında\" again brings the About window to the front" wait_for 3 in_front "$ABOUT_TITLE"
check "and there is still one About window" one_window "$ABOUT_TITLE" "$about_window"

check "the close button hides the settings window" close_and_wait "$SETTINGS_TITLE"
check "and the About window" close_and_wait "$ABOUT_TITLE"
check "a double click shows the settings window again" double_click_and_wait "$SETTINGS_TITLE"
check "the same one" one_window "$SETTINGS_TITLE" "$settings_window"
close_and_wait "$SETTINGS_TITLE"
check "\"Hakkında\" shows the About window again" choose_and_wait "$MENU_ABOUT" "$ABOUT_TITLE"
shot about
check "the same one" one_window "$ABOUT_TITLE" "$about_window"
close_and_wait "$ABOUT_TITLE"
check "no window of the program is left on the screen" no_window

# Showing the settings window loaded the stored choices (every minute,
# balloon, speech), so the request is announced with them.
check "nothing was heard before the request" test -z "$(clips_heard)"
asked=$(date +%s)
check "\"Saati Söyle..!\" is chosen" drv command "$MENU_SAY"
expected=$(spoken_clips "$(date +%H%M)")
text=$(balloon_text) || true
check "the balloon shows the time of the request" balloon_says "$text" "$asked" $((asked + 2))
check "the time is spoken: ${expected//$'\n'/ }" wait_for 12 heard_is "$expected"
check "a second request within the minute is chosen" drv command "$MENU_SAY"
refused=$expected$'\n'505
check "it is answered with clip 505" wait_for 4 heard_is "$refused"
sleep 2
check "and with nothing more" heard_is "$refused"

check "\"Çıkış\" is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10
check "with exit code 0" test "${PROG_RC:-none}" = 0
shot after-exit
# Wine takes a dead program's icons away by itself, within 2 s: that the
# exit takes its icon away while it still runs shows case_exit_held_file.
check "the tray icon is gone" tray_bare after-exit
