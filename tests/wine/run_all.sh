#!/usr/bin/env bash
# Runs every Wine case, one at a time, each within a time limit, in one
# throw-away prefix and display for the whole run.
#   tests/wine/run_all.sh EXE_DIR    (EXE_DIR holds Torvi_Saat.exe and wine_driver.exe)
# Prints "N passed, N failed" last; exits nonzero when a case failed.
source "$(dirname "$0")/lib.sh"
CASE_LIMIT=210  # seconds; most cases take a few, some wait for a minute or two to turn

[[ $# -eq 1 ]] || { log "usage: $0 EXE_DIR"; exit 2; }
exe_dir "$1"
trap run_end EXIT
trap 'exit 143' TERM INT HUP
run_begin

passed=0 failed=0
for case_script in "$WINE_TESTS"/case_*.sh; do
  name=$(basename "$case_script" .sh)
  if timeout -k 10 "$CASE_LIMIT" bash "$case_script" "$EXE_DIR"; then
    passed=$((passed + 1))
  else
    log "FAILED: $name (screenshots in $ARTIFACTS/${name#case_})"
    failed=$((failed + 1))
  fi
  stop_wine
done
echo "$passed passed, $failed failed"
((failed == 0))
