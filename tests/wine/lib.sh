# shellcheck shell=bash
# The Wine harness, sourced by run_all.sh, every case_*.sh, run.sh and the
# Wine benches: harness.sh runs the prefix, the display and a case; screen.sh
# reads the screen; drive.sh drives the clock and hears it.
# shellcheck source=tests/wine/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
# shellcheck source=tests/wine/screen.sh
source "$WINE_TESTS/screen.sh"
# shellcheck source=tests/wine/drive.sh
source "$WINE_TESTS/drive.sh"
