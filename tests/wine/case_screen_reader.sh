#!/usr/bin/env bash
# A screen reader's whole path with the keyboard alone: the tray menu opens
# from the icon's keyboard activation (activate_icon in drive.sh), its arrow
# keys and Enter open each window, and in each Tab goes through the controls
# that take the focus in reading order. At each stop the case reads what a
# reader reads through AccessibleObjectFromWindow: the role and the name.
#
# Wine tells a standard button or list as a plain client area (role 10),
# named by its window text (a list by its choice), and a text box as Windows
# does: the case checks those by name. The controls that the program answers
# for itself (slider, hotkey field, meter, the unlabelled About text,
# "Kaydet") must come with the role and the label's name that Windows'
# readers would give.
source "$(dirname "$0")/lib.sh"
case_begin screen_reader "${1:-}"

ROLE_TEXT=42 ROLE_PUSHBUTTON=43 ROLE_PROGRESSBAR=48 ROLE_HOTKEYFIELD=50 ROLE_SLIDER=51
RECORDER_TITLE="Kendi sesimi kaydet"

# A window that opens takes the X keyboard focus, as a window manager would give it.
x_focus() { xdotool search --onlyvisible --name "^$1\$" windowfocus --sync; }
open_by_menu() {
  activate_icon || return 1
  choose "$1"
  drv wait-window "$2" 3000 && x_focus "$2" && wait_for 3 focused_in "$2"
}
focused_in() { [[ $(drv focus) == "window=$1 "* ]]; }

# The stops of Tab once round from the first, one line each as a reader
# reads them, into $case_dir/<name>.walk.
walk() {
  local first line i
  : >"$case_dir/$1.walk"
  first=$(drv focus)
  for ((i = 0; i < 30; i++)); do
    drv reader >>"$case_dir/$1.walk" || echo "unread: $(drv focus)" >>"$case_dir/$1.walk"
    xdotool key Tab
    sleep 0.3
    line=$(drv focus)
    [[ $line == "$first" ]] && return 0
  done
  return 1
}
# Each line of the walk matches its pattern (bash glob), in order, and no more.
walk_is() {
  local name=$1
  shift
  local -a got
  mapfile -t got <"$case_dir/$name.walk"
  local i=0 pattern same=$((${#got[@]} == $#))
  for pattern in "$@"; do
    # shellcheck disable=SC2053
    [[ ${got[i]:-} == $pattern ]] || same=0
    i=$((i + 1))
  done
  ((same)) || { echo "the walk of $name:" && cat "$case_dir/$name.walk"; } >&2
  ((same))
}
named() { echo "class=$1 role=* name=$2"; }

# Every hour, without a balloon and without speaking: the recorder's buttons
# wait while the clock speaks, and a first start's empty file would open
# "Ayarlar" with an error box in front.
records 1010 >"$APP_DIR/$SETTINGS_FILE"
prog_start
drv wait-window "$MAIN_TITLE" 5000 >/dev/null
check "the clock goes into the tray" drv wait-gone "$MAIN_TITLE" 5000

check "\"Ayarlar\" opens from the menu by keys" open_by_menu "$MENU_SETTINGS" "Ayarlar..."
check "Tab goes round it" walk settings
check "its controls in reading order, each named" walk_is settings \
  "$(named Button "Her saat başında söylesin")" \
  "$(named Button "Razi Bilgisini Baloncuk'la da Göstersin...")" \
  "$(named Button "Razi Bilgisini Konuşarak Söylemesin..")" \
  "$(named Button "Razi Bilgisayar Açıldığında Başlasın..")"
check "\"Kaydet\", which takes no focus, is read as a push button by its name" \
  test "$(drv accessible "Ayarlar..." Kaydet)" == "role=$ROLE_PUSHBUTTON name=Kaydet"
drv close "Ayarlar..." && drv wait-gone "Ayarlar..." 2000

check "\"Ses...\" opens from the menu by keys" open_by_menu "$MENU_VOICE_WINDOW" "Ses..."
check "Tab goes round it" walk voice
check "its controls in reading order, the slider and the hotkey field named by their labels" \
  walk_is voice \
  "$(named ComboBox "*")" \
  "class=msctls_trackbar32 role=$ROLE_SLIDER name=Ses düzeyi:" \
  "$(named Button Dinle)" \
  "$(named ComboBox "*")" \
  "$(named Button "Zili dinle")" \
  "$(named Button "Zilden sonra saati söylesin")" \
  "$(named Button "Çeyrek saatlerde de söylesin")" \
  "class=msctls_hotkey32 role=$ROLE_HOTKEYFIELD name=Kısayol tuşları:" \
  "$(named Button Sil)" \
  "$(named Button "Kendi sesimi kaydet...")" \
  "$(named Button 'Resmi: "Saat, on dört, yirmi."')" \
  "class=Edit role=$ROLE_TEXT name=Paketteki sorunlar:" \
  "class=msctls_hotkey32 role=$ROLE_HOTKEYFIELD name=Tarihi söyleten tuşlar:" \
  "$(named Button Hiçbiri)" \
  "$(named Button Kaydet)"
shot voice

# Tab to "Kendi sesimi kaydet..." and Space on it, which presses it.
until [[ $(drv focus) == *"text=K&endi sesimi kaydet..." ]]; do xdotool key Tab; sleep 0.2; done
xdotool key space
check "the recorder opens from its button by keys" \
  eval 'drv wait-window "$RECORDER_TITLE" 3000 && x_focus "$RECORDER_TITLE" && wait_for 3 focused_in "$RECORDER_TITLE"'
check "Tab goes round it" walk recorder
check "its controls in reading order, each named" walk_is recorder \
  "class=Edit role=$ROLE_TEXT name=Paketin adı:" \
  "$(named ComboBox "*")" \
  "class=Edit role=$ROLE_TEXT name=Söylenecek:" \
  "$(named Button "Kayda başla")" \
  "$(named Button Dinle)"
check "its level meter is read as a progress bar named by its label" \
  test "$(drv accessible-after "$RECORDER_TITLE" "Düzey:")" == "role=$ROLE_PROGRESSBAR name=Düzey:"
shot recorder
xdotool key Escape
check "Esc closes it" drv wait-gone "$RECORDER_TITLE" 3000
drv close "Ses..." && drv wait-gone "Ses..." 2000

check "\"Sessizlik...\" opens from the menu by keys" open_by_menu "$MENU_QUIET_WINDOW" "Sessizlik..."
check "Tab goes round it" walk quiet
check "its controls in reading order, each named" walk_is quiet \
  "$(named Button "Sessiz saatler olsun")" \
  "$(named ComboBox "22:00")" \
  "$(named ComboBox "07:00")" \
  "$(named Button "Her gün")" \
  "$(named Button "Sessizken baloncuk yine görünsün")" \
  "$(named Button "Sunum, oyun ya da tam ekranda sussun")" \
  "$(named Button "Ekran kilitliyken de sussun")" \
  "$(named Button Kaydet)"
drv close "Sessizlik..." && drv wait-gone "Sessizlik..." 2000

check "\"Hakkında\" opens from the menu by keys" open_by_menu "$MENU_ABOUT" "Hakkında..."
check "Tab stays on its one control" walk about
check "its text, which no label names, is read by the window's title" walk_is about \
  "class=Edit role=$ROLE_TEXT name=Hakkında..."
drv close "Hakkında..." && drv wait-gone "Hakkında..." 2000

check "the exit command is chosen by keys" eval 'activate_icon && choose "$MENU_EXIT"'
check "the program ends" prog_wait_exit 10
