#!/usr/bin/env bash
# DLLs planted beside the exe, as a web page can drop them into a Downloads
# folder that holds the portable copy: stand-ins of winmm.dll and
# msimg32.dll that leave a marker when they are loaded, with the load order
# that prefers a DLL found beside the program, which is how Windows treats a
# DLL it does not guard. Neither is ever loaded, and the clock still starts,
# shows its icon and speaks the time on request, with the system's own.
#
# uxtheme.dll, which the settings window takes from System32 only, is not
# planted: Wine cannot tell who loads it. With Wine's default order a load
# by its name, from beside the exe or not, gets Wine's builtin; with native
# first, Wine's own DLLs load the stand-in by name as the clock starts,
# before the clock asks for it, and they load it by name again as the
# settings window first opens, whatever path the clock gives.
source "$(dirname "$0")/lib.sh"
case_begin dll_plant "${1:-}"

PLANTED="winmm msimg32"
# build_planted DIR: the stand-ins, built into DIR.
build_planted() {
  local dll
  for dll in $PLANTED; do
    i686-w64-mingw32-gcc -shared -static-libgcc -Wl,--kill-at -o "$1/$dll.dll" \
      "$WINE_TESTS/planted_dll.c" || return 1
  done
}
# loaded DIR: the stand-ins in DIR that have left their marker, in lower
# case and sorted: the marker takes the DLL's name as the loader spelled it.
loaded() {
  find "$1" -maxdepth 1 -iname '*.dll.loaded' -printf '%f\n' | tr '[:upper:]' '[:lower:]' |
    sed 's/\.loaded$//' | sort
}
# The marker of every stand-in, when something loads them by path.
# shellcheck disable=SC2086  # one name a word
all_loaded() { [[ $(loaded "$1") == "$(printf '%s.dll\n' $PLANTED | sort)" ]]; }
load_each() {
  local dll
  for dll in $PLANTED; do w regsvr32 /s "$1/$dll.dll" >/dev/null 2>&1 || true; done
}

# Native first for those two, beside the harness's own overrides.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;${PLANTED// /,}=n,b"

# The stand-ins work: loaded by path, each leaves its marker.
probe=$case_dir/probe
mkdir -p "$probe"
check "the stand-ins are built" build_planted "$probe"
load_each "$probe"
check "loaded by path, each leaves its marker" all_loaded "$probe"

build_planted "$APP_DIR"
records 4100 >"$APP_DIR/$SETTINGS_FILE"
# The request and its speech (under 9 s) keep clear of the next second 00,
# at which the schedule would announce once more.
before_next_minute 25
xdotool mousemove 300 200
prog_start
check "the splash is shown" drv wait-window "$MAIN_TITLE" 5000
check "the splash hides within 4 s" drv wait-gone "$MAIN_TITLE" 4000
check "the clock's icon comes into the tray" wait_shot tray 3 tray_icons
check "\"Saati Söyle..!\" is chosen" drv command "$MENU_SAY"
expected=$(spoken_clips "$(date +%H%M)")
check "the balloon shows" wait_shot balloon 6 balloon
check "the time is spoken: ${expected//$'\n'/ }" wait_for 12 heard_is "$expected"
check "the exit command is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10
check "with exit code 0" test "${PROG_RC:-none}" = 0

left=$(loaded "$APP_DIR")
check "no stand-in beside the exe was loaded" test -z "$left"
[[ -z $left ]] || log "loaded: ${left//$'\n'/ }"
