#!/usr/bin/env bash
# "Tarihi Söyle", the tray menu's command right after "Saati Söyle..!":
# chosen, it says today's date clip by clip ("Bugün otuz bir Aralık iki bin
# yirmi altı, Perşembe.") under the balloon "<<31 Aralık 2026 Perşembe>>",
# and the balloon's icon leaves the tray at the end. Wine does not let another
# process read a menu: the command is found by its place, chosen as a user
# does with the keyboard.
source "$(dirname "$0")/lib.sh"
case_begin date "${1:-}"

# number_clips N: the clips that say 1 to 9999, as the clock says them:
# "bin" and "yüz" without "bir", the tens 60 to 90 as clips of their own.
number_clips() {
  local n=$1 thousands=$(($1 / 1000)) hundreds=$(($1 / 100 % 10)) tens=$(($1 / 10 % 10))
  ((thousands > 1)) && echo "$thousands"
  ((thousands > 0)) && echo 1331
  ((hundreds > 1)) && echo "$hundreds"
  ((hundreds > 0)) && echo 1330
  if ((tens > 5)); then echo $((1300 + tens * 10)); elif ((tens > 0)); then echo $((tens * 10)); fi
  ((n % 10 > 0)) && echo $((n % 10))
  return 0
}
# date_clips EPOCH: "Bugün", the day, its month, the year, the weekday.
date_clips() {
  echo 1300
  number_clips "$(date -d "@$1" +%-d)"
  echo $((1300 + $(date -d "@$1" +%-m)))
  number_clips "$(date -d "@$1" +%Y)"
  echo $((1320 + $(date -d "@$1" +%u)))
}

# Every hour, the balloon on, speech on; the case keeps clear of a full hour,
# and of midnight, when the date it expects would change under it.
records 1100 >"$APP_DIR/$SETTINGS_FILE"
[[ $(date +%M) != 59 ]] || before_next_minute 59
before_next_minute 40

check "the clock starts" prog_in_tray
asked=$(date +%s)
expected=$(date_clips "$asked")
balloon="<<$(LC_ALL=$WINE_LOCALE date -d "@$asked" +'%d %B %Y %A')>>"
check "the command after \"Saati Söyle..!\" is chosen" drv command "$MENU_DATE"
text=$(balloon_text) || true
shot balloon
check "the balloon says $balloon" test "$text" = "$balloon"
check "at an icon of its own: two in the tray" tray_holds balloon 2
check "the date is spoken: ${expected//$'\n'/ }" wait_for 12 heard_is "$expected"
heard_is "$expected" || log "heard: $(clips_heard | tr '\n' ' ')"
sleep 2
shot after
check "the balloon's icon has left the tray" tray_holds after 1
check "the exit command is chosen" drv command "$MENU_EXIT"
check "the program ends" prog_wait_exit 10
