#!/usr/bin/env bash
# Builds the clock and runs it under Wine, in a Wine virtual desktop (its
# taskbar carries the tray icon and the balloons), with the Turkish locale.
# The exe runs from a folder that keeps its settings file between runs, in a
# prefix that is made on first use. Without an X display it starts Xvfb and
# says how to look at it. Returns when the clock has ended.
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck source=tests/wine/lib.sh
source tests/wine/lib.sh

bash tools/deps.sh
mkdir -p build
if ! { cmake --preset mingw-i686 && cmake --build --preset mingw-i686 --target Torvi_Saat; } \
  >build/run-build.log 2>&1; then
  cat build/run-build.log
  exit 1
fi

data=${XDG_DATA_HOME:-$HOME/.local/share}/belmora-razi
clock_dir=$data/clock
export WINEPREFIX=$data/wineprefix
mkdir -p "$clock_dir"
# Copied only when the build changed it, so that an unchanged exe is not
# rewritten under a clock that is still running from it.
cmp -s build/mingw-i686/"$PROGRAM" "$clock_dir/$PROGRAM" || cp build/mingw-i686/"$PROGRAM" "$clock_dir/"

own_display=0
finish() {
  if ((own_display)); then
    stop_wine
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
trap finish EXIT
trap 'exit 130' INT TERM HUP

if [[ -z ${DISPLAY:-} ]]; then
  start_xvfb
  own_display=1
  log "No X display: the clock runs on Xvfb $DISPLAY. To look at it:"
  log "  DISPLAY=$DISPLAY import -window root shot.png"
  command -v x11vnc >/dev/null && log "  x11vnc -display $DISPLAY -localhost -nopw  (then a VNC viewer on localhost:5900)"
fi

if [[ ! -f $WINEPREFIX/.belmora-desktop ]]; then
  new_prefix "$WINEPREFIX"
  # The desktop settings are read when explorer starts.
  wineserver -k 2>/dev/null || true
  wineserver -w
  touch "$WINEPREFIX/.belmora-desktop"
fi

# A sound device: a card that ALSA can play on, or a sound server that Wine
# would use instead.
sound_device() {
  compgen -G '/dev/snd/pcmC*D*p' >/dev/null && return 0
  [[ -S ${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/pulse/native ]] && return 0
  command -v pactl >/dev/null && pactl info >/dev/null 2>&1
}
if ! sound_device; then
  log "No sound device found: the clock runs silently (its balloons still show)."
  # Without one, ALSA would print its errors at every clip; a device that
  # takes the sound and plays nothing keeps them out of the terminal.
  printf 'pcm.!default { type null }\n' >"$data/silent-asound.conf"
  export ALSA_CONFIG_PATH=$data/silent-asound.conf
fi

log "Running $clock_dir/$PROGRAM (settings: $clock_dir/$SETTINGS_FILE); choose \"Çıkış\" in its tray menu to end it."
cd "$clock_dir"
w "$clock_dir/$PROGRAM"
