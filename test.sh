#!/usr/bin/env bash
# Builds everything and runs every test: the native units against the
# simulated desktop (plain and with ASan/UBSan), the exe's resources, the
# read-back bench's transcript parser (python3 alone), a bounded fuzzing run
# of the settings loaders, and the real Torvi_Saat.exe, its zip and its
# installer under Wine.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/deps.sh

jobs=$(nproc)
step() { printf '\n== %s (%s)\n' "$1" "$(date +%H:%M:%S)"; }

for preset in mingw-i686 mingw-x86_64 native native-asan; do
  step "build $preset"
  log="build/$preset.log"
  mkdir -p build
  if ! { cmake --preset "$preset" && cmake --build --preset "$preset" -j "$jobs"; } >"$log" 2>&1; then
    cat "$log"
    exit 1
  fi
done

for preset in native native-asan; do
  step "unit tests, $preset"
  log="build/$preset-tests.log"
  if ! ctest --preset "$preset" -j "$jobs" --timeout 300 >"$log" 2>&1; then
    cat "$log"
    exit 1
  fi
  grep -E 'tests passed|Total Test time' "$log"
done

step "the read-back bench's transcript parser"
python3 -B -m unittest discover -s bench/readback -p 'test_*.py'

step "fuzzing the settings loaders"
bash tests/fuzz/run.sh 60

step "Wine"
bash tests/wine/run_all.sh build/mingw-i686
