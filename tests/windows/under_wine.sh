#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a Windows program under wine for CTest (the Windows build's crosscompiling emulator),
# with the given folders on wine's search path:
#   under_wine.sh <wine64> <WINEPATH> <program.exe> [ARGS...]
# The program's output and exit status pass through. When it fails, this also says how it
# ended: its status, how long it ran, whether it printed anything, and wine's own error
# messages, which the tests' environment otherwise silences (WINEDEBUG=-all). A test that ends
# at once without a word is then never left without a cause.
set -uo pipefail

wine=$1
export WINEPATH=$2
shift 2

errors=$(mktemp)
output=$(mktemp)
trap 'rm -f "$errors" "$output"' EXIT
started=$(date +%s%N)
WINEDEBUG="${WINEDEBUG:+$WINEDEBUG,}err+all" "$wine" "$@" 2>"$errors" | tee "$output"
status=${PIPESTATUS[0]}
ended=$(date +%s%N)

if [ "$status" -eq 0 ]; then
    # Only the program's own messages: wine's errors are for the failures.
    grep -Ev '^[0-9a-f]{4}:err:' "$errors" >&2
    exit 0
fi
cat "$errors" >&2
case $status in
126 | 127) how="wine could not be started ($wine)" ;;
129 | 1[3-9][0-9] | 2[0-5][0-9])
    signal=$((status - 128))
    how="exit status $status, or wine killed by signal $signal ($(kill -l "$signal" 2>/dev/null))"
    ;;
*) how="exit status $status" ;;
esac
[ -s "$output" ] || how+=", having printed nothing"
[ -s "$errors" ] || how+=", wine reporting no error"
printf 'under wine: %s ended after %d ms: %s\n' "$(basename "$1")" \
    "$(((ended - started) / 1000000))" "$how" >&2
exit "$status"
