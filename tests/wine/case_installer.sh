#!/usr/bin/env bash
# The release as a user gets it, in a prefix of its own where nothing was
# installed before. The portable zip holds the exe and the read-me. The
# installer, run silently, puts the clock under the user's programs with a
# Start-menu shortcut and an entry in "Apps & features"; the installed clock
# starts and shows its tray icon. A second install ends the running clock
# first and sets start with Windows. The uninstaller ends the clock, even one
# that no longer answers, and removes the program, its shortcut, its entry and
# both Run values, keeping the settings unless asked to remove them too.
#   tests/wine/case_installer.sh [BUILD_DIR]   (builds the target "release" there)
source "$(dirname "$0")/lib.sh"
case_begin installer "${1:-}"

RUN_VALUE=$APP_TITLE  # the Run value's name is the instance's
USER_RUN='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
MACHINE_RUN='HKLM\Software\Microsoft\Windows\CurrentVersion\Run'
APPS_ENTRY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\BeLMoRa RazI'
UNINSTALLER=uninstall.exe

# --- the release files of this build -----------------------------------------

[[ -f $EXE_DIR/CMakeCache.txt ]] || { log "$EXE_DIR is not a CMake build folder"; exit 1; }
if ! cmake --build "$EXE_DIR" --target release >"$case_dir/release.log" 2>&1; then
  cat "$case_dir/release.log" >&2
  exit 1
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$EXE_DIR/CMakeCache.txt")
SETUP=$EXE_DIR/dist/BeLMoRa_RazI-$version-setup.exe
ZIP=$EXE_DIR/dist/BeLMoRa_RazI-$version-portable.zip
log "release $version"

# has_version FILE: the file's version resource gives the project version.
has_version() {
  python3 - "$1" "$version" <<'EOF'
import re, sys
data = open(sys.argv[1], 'rb').read()
name = 'ProductVersion'.encode('utf-16-le') + b'\0\0'
value = sys.argv[2].encode('utf-16-le') + b'\0\0'
sys.exit(0 if re.search(re.escape(name) + b'(\0\0)?' + re.escape(value), data) else 1)
EOF
}

# --- the portable zip ----------------------------------------------------------

zip_names() { unzip -Z1 "$ZIP" | sort | tr '\n' ' '; }
unzip -p "$ZIP" OKUBENI.txt >"$case_dir/OKUBENI.txt"
unzip -p "$ZIP" "$PROGRAM" >"$case_dir/portable.exe"
readme="$case_dir/OKUBENI.txt"
bom() { [[ $(head -c 3 "$readme" | od -An -tx1 | tr -d ' ') == efbbbf ]]; }
crlf_only() { ! grep -q $'[^\r]$' "$readme" && [[ $(tail -c 2 "$readme" | od -An -tx1) == *0d*0a ]]; }
turkish_then_english() {
  local tr en
  tr=$(grep -n -m1 'TÜRKÇE' "$readme" | cut -d: -f1)
  en=$(grep -n -m1 'ENGLISH' "$readme" | cut -d: -f1)
  [[ -n $tr && -n $en ]] && ((tr < en))
}

check "the zip holds the exe and the read-me only" test "$(zip_names)" = "OKUBENI.txt $PROGRAM "
check "the read-me starts with a UTF-8 mark, so Notepad reads its Turkish letters" bom
check "the read-me has CRLF line ends" crlf_only
check "the read-me names the version" grep -q "BeLMoRa RazI $version" "$readme"
check "the read-me is Turkish, then English" turkish_then_english
check "the exe carries the project version" has_version "$case_dir/portable.exe"
check "the installer carries the project version" has_version "$SETUP"
check "the installer asks for no administrator rights" \
  grep -aq 'requestedExecutionLevel level="asInvoker"' "$SETUP"

# --- a prefix where nothing was installed --------------------------------------

# Shortcuts stay inside the prefix: no menu entries for the Linux desktop.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
stop_wine
new_prefix "$case_dir/prefix"
stop_wine
drv list >/dev/null
wait_desktop
check "the new prefix shows the bare desktop" wait_shot desktop 5 desktop_bare

# Programs of this prefix other than Wine's own and the driver, "PID command
# line" a line.
programs() {
  local pid
  for pid in $(prefix_pids '*.exe *'); do
    ps -o pid=,args= -p "$pid" || true
  done | grep -vF -e 'C:\windows\' -e wine_driver.exe || true
}
nothing_runs() { [[ -z $(programs) ]]; }
wait_nothing_runs() { wait_for "$1" nothing_runs; }

# setup ARGS...: the installer, silently; fails when it fails.
setup() { LANG=$WINE_LOCALE LC_ALL='' timeout 60 wine "$SETUP" /S "$@"; }
# uninstall ARGS...: the uninstaller goes on from a copy of itself in the
# temporary folder, so it has ended once nothing of the prefix runs.
uninstall() { w "$INSTALL_DIR/$UNINSTALLER" /S "$@" && wait_nothing_runs 30; }

# --- install -------------------------------------------------------------------

check "the installer succeeds" setup
location=$(reg_value "$APPS_ENTRY" InstallLocation || true)
[[ -n $location ]] || { log "FAIL - no InstallLocation in $APPS_ENTRY"; exit 1; }
INSTALL_DIR=$(w winepath -u "$location" | tr -d '\r')
INSTALL_DIR=${INSTALL_DIR%/}
installed_exe="$location\\$PROGRAM"
users=$WINEPREFIX/drive_c/users
shortcut=$(find "$users" -path '*/Start Menu/Programs/BeLMoRa RazI.lnk' | head -n 1)
app_data=$(w winepath -u "$(w cmd /c 'echo %APPDATA%' | tr -d '\r')" | tr -d '\r')
app_data=${app_data%/}
installed_files() { (cd "$INSTALL_DIR" && ls -A | sort | tr '\n' ' '); }

check "it installs into the user's local programs folder" \
  test "$location" = "C:\\users\\$(id -un)\\AppData\\Local\\Programs\\BeLMoRa RazI"
check "it installs the exe and the uninstaller only" \
  test "$(installed_files)" = "$PROGRAM $UNINSTALLER "
check "the installed exe is the portable one" cmp -s "$INSTALL_DIR/$PROGRAM" "$case_dir/portable.exe"
check "the Start menu has the shortcut" test -n "$shortcut"
check "Apps & features shows the name" value_is "$APPS_ENTRY" DisplayName "BeLMoRa RazI"
check "Apps & features shows the version" value_is "$APPS_ENTRY" DisplayVersion "$version"
check "Apps & features shows the publisher" value_is "$APPS_ENTRY" Publisher "ToRVI RazI"
check "Apps & features knows the uninstaller" \
  value_is "$APPS_ENTRY" UninstallString "\"$location\\$UNINSTALLER\""
check "it does not start with Windows unless asked" no_value "$USER_RUN" "$RUN_VALUE"

# --- the installed clock, and an install over it -------------------------------

APP_DIR=$INSTALL_DIR
prog_start
check "the installed clock shows its tray icon" wait_shot installed-tray 8 tray_icons
check "it keeps its settings beside the installed exe" test -f "$INSTALL_DIR/$SETTINGS_FILE"

# Wine ends the desktop a few seconds after the last program of the prefix;
# the driver, holding a file of its own, keeps it up to show the tray once
# the clock has gone.
printf 'desktop\n' >"$case_dir/keeper"
drv hold "$(w winepath -w "$case_dir/keeper" | tr -d '\r')" 120000 >/dev/null 2>&1 &
keeper_pid=$!

# The installer asks the clock to end and forces it only after 5 s: an
# install that ends sooner has had its request answered.
start_ns=$(date +%s%N)
upgrade_rc=0
setup /AUTOSTART || upgrade_rc=$?
upgrade_ms=$((($(date +%s%N) - start_ns) / 1000000))
check "an install over the running clock succeeds" test "$upgrade_rc" = 0
check "the install ended the clock first" prog_wait_exit 5
check "the clock ended at its request, unforced ($upgrade_ms ms)" test "$upgrade_ms" -lt 4000
check "with exit code 0" test "${PROG_RC:-none}" = 0
check "its tray icon has gone" wait_shot after-upgrade 3 tray_bare
check "the checkbox sets the Run value the settings window writes" \
  value_is "$USER_RUN" "$RUN_VALUE" "\"$installed_exe\""
check "only for this user" no_value "$MACHINE_RUN" "$RUN_VALUE"
check "the settings are kept" test -f "$INSTALL_DIR/$SETTINGS_FILE"

# --- uninstall a clock that no longer answers ----------------------------------

# The settings window writes the machine-wide value when it may; a clock
# whose folder is read-only keeps its settings in the application data.
w reg add "$MACHINE_RUN" /v "$RUN_VALUE" /d "\"$installed_exe\"" /f >/dev/null
mkdir -p "$app_data/BeLMoRa RazI"
printf '\0\0\0\0\0\0\0\0' >"$app_data/BeLMoRa RazI/$SETTINGS_FILE"

w start "$(w winepath -w "$shortcut" | tr -d '\r')"
clock_from_shortcut() { programs | grep -qF "$installed_exe"; }
check "the shortcut starts the installed clock" wait_for 10 clock_from_shortcut
check "its tray icon appears" wait_shot shortcut-tray 8 tray_icons
for pid in $(programs | grep -F "$installed_exe" | awk '{ print $1 }'); do kill -STOP "$pid"; done

check "the uninstaller ends the clock and everything of its own" uninstall
check "the tray icon has gone" wait_shot after-uninstall 3 tray_bare
end_child "$keeper_pid"
check "the settings file is the one thing left in the folder" \
  test "$(installed_files)" = "$SETTINGS_FILE "
check "the Start-menu shortcut is gone" test ! -e "$shortcut"
no_entry() { ! w reg query "$APPS_ENTRY" >/dev/null 2>&1; }
check "the Apps & features entry is gone" no_entry
check "the user's Run value is gone" no_value "$USER_RUN" "$RUN_VALUE"
check "the machine-wide Run value is gone" no_value "$MACHINE_RUN" "$RUN_VALUE"
check "the settings in the application data are kept" \
  test -f "$app_data/BeLMoRa RazI/$SETTINGS_FILE"

# --- uninstall with the settings -------------------------------------------------

check "a new install succeeds" setup
check "an uninstall that removes the settings too" uninstall /REMOVESETTINGS
check "the program's folder is gone" test ! -e "$INSTALL_DIR"
check "its folder in the application data is gone" test ! -e "$app_data/BeLMoRa RazI"
check "nothing of the clock is left in the user's folders" \
  test -z "$(find "$users" -iname '*belmora*' -o -iname "$PROGRAM" -o -iname "$UNINSTALLER")"
