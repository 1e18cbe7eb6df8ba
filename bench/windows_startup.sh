#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Start-up of the program for Windows under wine, as a user meets it: the time from spawning the
# start-up probe (bench/startup_probe.cpp), placed beside tervanel.exe in a folder laid out as
# the zip's, to its window painted, and its memory then. In each folder the probe shows the
# program's window ("form") and the same controls and nothing else ("floor"); the runs go round
# the folders and the two windows in turn, so that all see the same machine. Prints, for each
# folder, the median times and memory and the program's ratio to the floor, and each folder's
# ratio to the first: both the median of run-by-run ratios, so that a busy moment of the
# machine spoils one run, not all.
#
# Runs in the wine prefix WINEPREFIX, on the display DISPLAY, with wine64 on the PATH (as
# scripts/lib/wine-prefix.sh and private-display.sh set them up):
#   windows_startup.sh RUNS LABEL=FOLDER [LABEL=FOLDER...]
set -euo pipefail

runs=$1
shift
labels=()
folders=()
for pair in "$@"; do
    labels+=("${pair%%=*}")
    folders+=("${pair#*=}")
done
# The clock readings ($EPOCHREALTIME) and the figures printed then have a decimal point.
export LC_ALL=C

# One start: prints the microseconds from spawn to the probe's line, and the KiB it gave.
startup() {
    local folder=$1 mode=$2 started ended line fd probe
    started=$EPOCHREALTIME
    exec {fd}< <(cd "$folder" && unset WINEPATH && exec wine64 ./startup_probe.exe "$mode" 2>/dev/null)
    probe=$!
    # A probe that hangs fails the run rather than stalling it.
    if ! read -r -t 120 line <&"$fd"; then
        echo "the probe in $folder showed no window within two minutes ($mode)" >&2
        return 1
    fi
    ended=$EPOCHREALTIME
    exec {fd}<&-
    wait "$probe" || true
    echo "$((${ended/./} - ${started/./})) ${line#* }"
}

results=$(mktemp)
trap 'rm -f "$results"' EXIT
# Wine loads and caches what the first start of each needs; those starts are not counted.
for folder in "${folders[@]}"; do
    startup "$folder" floor >/dev/null
    startup "$folder" form >/dev/null
done
for ((run = 1; run <= runs; run++)); do
    for i in "${!folders[@]}"; do
        for mode in floor form; do
            measured=$(startup "${folders[i]}" "$mode")
            echo "$run $i $mode $measured" >>"$results"
        done
    done
done

awk -v labels="$(IFS='|' && echo "${labels[*]}")" '
    function median(list, n,   sorted, i, j, t) {
        for (i = 1; i <= n; i++) sorted[i] = list[i]
        for (i = 2; i <= n; i++)
            for (j = i; j > 1 && sorted[j - 1] > sorted[j]; j--) {
                t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t
            }
        return n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
    }
    { us[$2, $3, $1] = $4; kib[$2, $3, $1] = $5; runs = $1 > runs ? $1 : runs; folders = $2 + 1 }
    END {
        split(labels, label, "|")
        for (f = 0; f < folders; f++) {
            for (r = 1; r <= runs; r++) {
                form[r] = us[f, "form", r] / 1000; floor_[r] = us[f, "floor", r] / 1000
                ratio[r] = us[f, "form", r] / us[f, "floor", r]
                form_kib[r] = kib[f, "form", r]; floor_kib[r] = kib[f, "floor", r]
                first[r] = us[f, "form", r] / us[0, "form", r]
            }
            printf "%s: program %.0f ms, floor %.0f ms, program vs floor %.3f; memory %.0f KiB vs %.0f KiB, %.3f",
                label[f + 1], median(form, runs), median(floor_, runs), median(ratio, runs),
                median(form_kib, runs), median(floor_kib, runs),
                median(form_kib, runs) / median(floor_kib, runs)
            if (f == 0) for (r = 1; r <= runs; r++) first_form[r] = form[r]
            if (f > 0)
                printf "; program vs %s %.3f (its medians: %.3f)", label[1], median(first, runs),
                    median(form, runs) / median(first_form, runs)
            printf " (%d runs)\n", runs
        }
    }' "$results"
