#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The portable zip names the Qt it carries (carried_qt.sh) and runs where it is unpacked:
# tervanel.exe, started from the unpacked folder with nothing of Qt or MinGW on wine's search
# path, shows its window. Needs an X display (DISPLAY), xdotool and unzip; runs in the wine
# prefix of the environment (WINEPREFIX).
#   zip_test.sh <zip> <wine64>
set -euo pipefail

zip=$1
wine=$2

# shellcheck source=tests/windows/carried_qt.sh
source "$(dirname "$0")/carried_qt.sh"

work=$(mktemp -d)
program=
cleanup() {
    [ -z "$program" ] || kill "$program" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

unzip -q "$zip" -d "$work/Mis programas"
folder=$(find "$work/Mis programas" -mindepth 1 -maxdepth 1 -type d)
check_carried_qt "$folder"
exe=tervanel.exe
(cd "$work" && unset WINEPATH && exec "$wine" "$folder/$exe") >"$work/program.log" 2>&1 &
program=$!
# Wine names a program's windows by their program (WM_CLASS).
# shellcheck source=scripts/lib/window.sh
source "$(dirname "$0")/../../scripts/lib/window.sh"
if ! wait_for_window "$program" "$work/program.log" 60 "$exe" >/dev/null; then
    echo "FAIL: the unpacked program showed no window" >&2
    exit 1
fi
echo "the program unpacked in '${folder#"$work/"}' showed its window"
