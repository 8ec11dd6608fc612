#!/usr/bin/env bash
# Makes the pictures of the user's guide: runs the Wine cases program_menu,
# program_silence, program_second, quiet_mute, quiet_hours and voice_record on the release
# build and crops their screenshots to the window or the corner of the screen
# that each picture shows; the pictures at 200 % come from the large_text case,
# which crops each window itself.
#   docs/screenshots.sh [EXE_DIR]    (default build/mingw-i686)
set -euo pipefail
cd "$(dirname "$0")/.."
exe_dir=${1:-build/mingw-i686}
shots=artifacts/wine

bash tests/wine/case_program_menu.sh "$exe_dir"
bash tests/wine/case_program_silence.sh "$exe_dir"
bash tests/wine/case_program_second.sh "$exe_dir"
bash tests/wine/case_quiet_mute.sh "$exe_dir"
bash tests/wine/case_quiet_hours.sh "$exe_dir"
bash tests/wine/case_voice_record.sh "$exe_dir"
bash tests/wine/case_large_text.sh "$exe_dir"

# The desktop is 1024 x 768; its taskbar is the bottom 20 rows.
ABOVE_TASKBAR=1024x748+0+0
# The tray menu and the balloon rise from the tray, at the bottom right.
MENU_CORNER=200x190+824+578
BALLOON_CORNER=290x110+744+658

# window_of CASE SHOT: where the one window on the screen is: what differs
# from the empty desktop of the case, above the taskbar.
window_of() {
  convert "$shots/$1/$2.png" "$shots/$1/desktop.png" -crop "$ABOVE_TASKBAR" +repage \
    -compose difference -composite -fuzz 2% -trim -format '%wx%h%O' info:
}

# picture CASE SHOT GEOMETRY NAME: that part of the shot as docs/NAME.png.
picture() {
  convert "$shots/$1/$2.png" -crop "$3" +repage -strip -define png:compression-level=9 \
    "docs/$4.png"
  echo "docs/$4.png $3"
}

picture program_menu splash "$(window_of program_menu splash)" splash
picture program_menu menu "$MENU_CORNER" tray-menu
picture program_silence balloon "$BALLOON_CORNER" balloon
picture program_menu settings "$(window_of program_menu settings)" settings
picture program_menu about "$(window_of program_menu about)" about
picture program_second second-start "$(window_of program_second second-start)" already-running
picture quiet_mute submenu "$(window_of quiet_mute submenu)" quiet-menu
picture quiet_hours window "$(window_of quiet_hours window)" quiet-window
picture voice_record voice-window "$(window_of voice_record voice-window)" voice-window
picture voice_record recorder "$(window_of voice_record recorder)" recorder

for name in splash settings voice-window recorder quiet-window about; do
  convert "$shots/large_text/$name-200.png" -strip -define png:compression-level=9 \
    "docs/large-$name.png"
  echo "docs/large-$name.png"
done
