#!/usr/bin/env bash
# Builds the fuzz targets (cmake preset "fuzz": clang, libFuzzer, ASan and
# UBSan) and runs each for a bounded time from the committed seed corpus.
#   tests/fuzz/run.sh [SECONDS]     (all targets together; default 60)
# Prints the executions and findings of each target; a finding (crash,
# failed expectation, hang, leak) is kept under artifacts/fuzz/ and makes the
# script exit nonzero.
set -euo pipefail

FUZZ_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
REPO=$(cd "$FUZZ_DIR/../.." && pwd)
TARGETS=(fuzz_settings_file fuzz_settings_window fuzz_ini_file fuzz_wave)
TOTAL=${1:-60}
[[ $TOTAL =~ ^[0-9]+$ ]] || { echo "usage: $0 [SECONDS]" >&2; exit 2; }
PER_TARGET=$((TOTAL / ${#TARGETS[@]}))
((PER_TARGET > 0)) || PER_TARGET=1

cd "$REPO"
build_log=$REPO/build/fuzz.log
mkdir -p "$REPO/build"
if ! { cmake --preset fuzz && cmake --build --preset fuzz --target "${TARGETS[@]}"; } \
  >"$build_log" 2>&1; then
  cat "$build_log"
  echo "the fuzz targets did not build (log: $build_log)" >&2
  exit 1
fi

findings_dir=$REPO/artifacts/fuzz
mkdir -p "$findings_dir"
work=$(mktemp -d /tmp/belmora-fuzz.XXXXXX)
trap 'rm -rf "$work"' EXIT

status=0
for target in "${TARGETS[@]}"; do
  # New inputs go into a scratch corpus; the committed seeds stay as they are.
  mkdir -p "$work/$target"
  rm -f "$findings_dir/$target-"*
  rc=0
  "$REPO/build/fuzz/tests/fuzz/$target" -max_len=4096 -timeout=5 -max_total_time="$PER_TARGET" \
    -print_final_stats=1 -artifact_prefix="$findings_dir/$target-" \
    "$work/$target" "$FUZZ_DIR/corpus" >"$work/$target.log" 2>&1 || rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log" | tail -1)
  found=$(find "$findings_dir" -maxdepth 1 -name "$target-*" | wc -l)
  if ((rc != 0 && found == 0)); then found=1; fi
  echo "$target: ${runs:-0} executions in ${PER_TARGET} s, $found findings"
  if ((found > 0)); then
    status=1
    # The report of the finding: the sanitizer's or the failed expectation's lines.
    grep -E 'ERROR|SUMMARY|expectation failed|runtime error|Test unit written' \
      "$work/$target.log" | sed 's/^/  /' || true
  fi
done
exit "$status"
