#!/usr/bin/env bash
# A voice pack in the user's folder, named in the INI file, is what speaks:
# every clip of a requested announcement is heard as the pack's own samples
# (tones of a pitch per clip, made here), except the introduction, whose file
# is damaged: that one clip comes from the built-in voice, and the balloon
# at start tells of it once, by the name the pack's Ses.ini gives, saved as
# Notepad saves it: UTF-8 without a byte-order mark. From the keyboard,
# "Dinle" in "Ses..." speaks in the pack and, disabled while it speaks,
# hands the focus on to the chime list and takes it back afterwards; Tab
# still moves on from where it went.
source "$(dirname "$0")/lib.sh"
case_begin voice_pack "${1:-}"

# The 24 clips as 0.4 s tones, 44.1 kHz 16-bit mono, each at a pitch of its
# own, well within every clip's limit; the introduction cut off after its
# format, so its data chunk runs past the end.
user_packs Annem
pitch=300
for clip in 100 1000 1 2 3 4 5 6 7 8 9 10 20 30 40 50 501 500 502 503 504 505 506 507; do
  sox -n -r 44100 -c 1 -b 16 "$PACK_DIR/$clip.wav" synth 0.4 sine "$pitch" vol 0.3
  pitch=$((pitch + 50))
done
truncate -s 60 "$PACK_DIR/100.wav"
printf '[Ses]\r\nAd=Gülşen Öztürk\r\n' >"$PACK_DIR/Ses.ini"
printf '[Ses]\r\nPaket=Annem\r\n' >"$APP_DIR/Belmora Razi.ini"

# Every hour, no balloon, speech on: no announcement of its own in the case's
# half minute, unless it runs across the hour, which it waits out.
records 1000 >"$APP_DIR/$SETTINGS_FILE"
[[ $(date +%M) != 59 ]] || before_next_minute 59
before_next_minute 40

heard_with_pack() {
  python3 "$WINE_TESTS/sound_check.py" "$EXE_DIR/$PROGRAM" "$SOUND_DIR" "$PACK_DIR"
}
heard_with_pack_is() { [[ $(heard_with_pack) == "$1" ]]; }
tip_texts() { drv tooltips 6000 | sed -n 's/^.* text=//p'; }
TOLD='Ses paketi "Gülşen Öztürk": 1 parça okunamadı, yerleşik ses kullanılıyor.'
told_once() { [[ $(tip_texts) == "$TOLD" ]]; }

check "the clock starts" prog_in_tray
check "the balloon tells of the damaged file: $TOLD" told_once
told_once || log "tooltips: $(tip_texts)"
shot told
check "no message box" test -z "$(drv dialog "$APP_TITLE" 500)"
# The built-in introduction, then the pack's clip for every other step.
expected=$(spoken_clips "$(date +%H%M)" | sed '1!s/^/pack /')
check "\"Saati Söyle..!\" is chosen" drv command "$MENU_SAY"
check "the pack speaks, the damaged clip alone built in: ${expected//$'\n'/, }" \
  wait_for 12 heard_with_pack_is "$expected"
heard_with_pack_is "$expected" || log "heard: $(heard_with_pack | tr '\n' ' ')"

VOICE_TITLE="Ses..."
DINLE="class=Button text=Di&nle"
CHIMES="class=ComboBox text=Zil yok"
focus_is() { [[ $(drv focus) == "window=$VOICE_TITLE $1" ]]; }
# Without a window manager the X keyboard focus stays where it was: given
# to the window, as a window manager gives it to a window in front.
open_voice_window() {
  drv command "$MENU_VOICE_WINDOW" && drv wait-window "$VOICE_TITLE" 3000 &&
    xdotool search --onlyvisible --name "^$VOICE_TITLE\$" windowfocus --sync
}
# One key at a time: Wine takes a key typed before the last one has moved
# the focus to the window that had it before.
tab_to() { xdotool key Tab && wait_for 3 focus_is "$1" || { log "focus: $(drv focus)"; false; }; }
# Whether a control of the window is enabled: "Dinle" is not while the clock speaks.
enabled() { drv children "$VOICE_TITLE" | grep -q " enabled=1 .* text=$1\$"; }
check "\"Ses...\" opens, focused on the voices" \
  eval 'open_voice_window && wait_for 3 focus_is "class=ComboBox text=Gülşen Öztürk"'
check "\"Dinle\" is enabled once the clock has spoken" wait_for 10 enabled "Di&nle"
check "Tab reaches \"Dinle\"" eval 'tab_to "class=msctls_trackbar32 text=" && tab_to "$DINLE"'
xdotool key space
check "\"Dinle\", disabled while it speaks, hands the focus to the chime list" \
  wait_for 2 focus_is "$CHIMES"
check "and takes it back once the voice has spoken" wait_for 10 focus_is "$DINLE"
xdotool key space
check "\"Dinle\" hands the focus on again" wait_for 2 focus_is "$CHIMES"
check "Tab moves on from there, past \"Zili dinle\" disabled too" \
  tab_to "class=Button text=Zilden son&ra saati söylesin"
check "which keeps the focus once the voice has spoken" \
  eval 'wait_for 10 enabled "Di&nle" && focus_is "class=Button text=Zilden son&ra saati söylesin"'
check "\"Ses...\" closes" eval 'drv close "$VOICE_TITLE" && drv wait-gone "$VOICE_TITLE" 3000'
check "the exit command is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10
