#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The installer as a Windows user meets it, in a fresh wine prefix: installed silently, naming
# the Qt it carries (carried_qt.sh), the program started from where it was installed until its
# window shows, then uninstalled silently, leaving no file in the install folder and no
# uninstall entry. Needs an X display (DISPLAY) and xdotool.
#   installer_test.sh <setup.exe> <wine64>
set -euo pipefail

setup=$1
wine=$2

# shellcheck source=scripts/lib/wine-prefix.sh
source "$(dirname "$0")/../../scripts/lib/wine-prefix.sh"
# shellcheck source=tests/windows/carried_qt.sh
source "$(dirname "$0")/carried_qt.sh"
work=$(mktemp -d)
program=
cleanup() {
    [ -z "$program" ] || kill "$program" 2>/dev/null || true
    end_wine_prefix
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Waits up to a minute for a condition to hold.
eventually() {
    for _ in $(seq 120); do
        "$@" && return 0
        sleep 0.5
    done
    return 1
}

make_wine_prefix "$work/prefix" "$wine"

folder="$WINEPREFIX/drive_c/Program Files/Tervanel"
exe=tervanel.exe
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tervanel.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tervanel'

cp "$setup" "$work/setup.exe"
"$wine" "$work/setup.exe" /S
[ -f "$folder/$exe" ] || fail "$exe is not in $folder"
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
"$wine" reg query "$key" /v UninstallString | grep -q 'Desinstalar.exe' ||
    fail "no uninstall entry"
echo "installed: $(find "$folder" -type f | wc -l) files"
check_carried_qt "$folder"

# Wine says which DLLs the program loads: every one installed, and no other from its folder.
(cd "$work" && WINEDEBUG=+loaddll exec "$wine" "C:\\Program Files\\Tervanel\\$exe") \
    2>"$work/loaded.log" &
program=$!
# Wine names a program's windows by their program (WM_CLASS); the log's tail tells a failure.
# shellcheck source=scripts/lib/window.sh
source "$(dirname "$0")/../../scripts/lib/window.sh"
window=$(wait_for_window "$program" "$work/loaded.log" 60 "$exe") ||
    fail "the installed program showed no window"
echo "the installed program's window: $(xdotool getwindowname "$window")"
kill "$program"
wait "$program" 2>/dev/null || true
program=
loaded=$(grep -o 'Loaded L"C:\\\\Program Files\\\\Tervanel\\\\[^"]*\.dll"' "$work/loaded.log" |
    sed 's/.*Tervanel\\\\//; s/"$//; s/\\\\/\//g' | sort -u)
installed=$(cd "$folder" && find . -name '*.dll' | sed 's|^\./||' | sort)
[ "$loaded" = "$installed" ] || fail "DLLs loaded:"$'\n'"$loaded"$'\n'"DLLs installed:"$'\n'"$installed"
echo "the program loaded every one of the $(wc -l <<<"$installed") DLLs installed"

"$wine" "$folder/Desinstalar.exe" /S
# The uninstaller works from a copy of itself, which it starts and leaves running.
uninstalled() {
    [ -z "$(ls -A "$folder" 2>/dev/null)" ] && ! "$wine" reg query "$key" >/dev/null 2>&1
}
eventually uninstalled || {
    ls -lR "$folder" >&2 || true
    fail "files or the uninstall entry are left after uninstalling"
}
[ ! -e "$shortcut" ] || fail "the Start-menu shortcut is left after uninstalling"
echo "uninstalled: nothing left"
