# Sourced by the sound generators: the level change, in dB, that brings the RMS of
# FILE to TARGET_RMS_DB, held down so that no peak passes PEAK_CEILING_DB.
# level_gain_db FILE TARGET_RMS_DB PEAK_CEILING_DB
level_gain_db() {
  sox "$1" -n stats 2>&1 | awk -v rms="$2" -v ceil="$3" '
    $1 == "Pk" && $2 == "lev" { pk = $4 }
    $1 == "RMS" && $2 == "lev" { lev = $4 }
    END { g = rms - lev; if (pk + g > ceil) g = ceil - pk; printf "%.2f\n", g }'
}
