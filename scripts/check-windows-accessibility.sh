#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What a Windows screen reader reads of the delivered program, read through UI Automation under
# Debian 13's wine, the first whose UI Automation answers another process (Debian 12's wine
# registers no CUIAutomation). It runs in the root build-windows.sh works in (that script runs
# it there on the zip it made), or on its own in a fresh one (scripts/lib/windows-root.sh): the
# UI Automation client is built with that release's mingw-w64 (whose headers declare
# IUIAutomation), and tests/windows/uia/accessibility_test.sh unpacks the zip, reads and drives
# the program.
#
# Usage (as root): check-windows-accessibility.sh [ZIP]   (default: the zip in build/windows)
set -euo pipefail
cd "$(dirname "$0")/.."

zip=${1:-$(find build/windows -maxdepth 1 -name 'tervanel-*-windows-x86_64.zip' | head -1)}
if [ ! -f "$zip" ]; then
    echo "no Windows zip to check: make it first with bash scripts/build-windows.sh" >&2
    exit 1
fi
started=$(date +%s)

if [ "${TERVANEL_IN_WINDOWS_ROOT:-}" != 1 ]; then
    # shellcheck source=scripts/lib/windows-root.sh
    source scripts/lib/windows-root.sh
    bash scripts/install-deps.sh releases
    work=$(mktemp -d /var/tmp/tervanel-windows-accessibility.XXXXXX)
    trap 'debian_root_remove "$work"' EXIT
    trap 'exit 130' INT TERM
    echo "== Debian $windows_root_release: a fresh root with wine, mingw-w64 and Xvfb"
    windows_root_make "$work/root" "$work/apt.log"
    # The zip may lie outside the tree, which is all the root sees of this machine.
    cp "$zip" "$work/root/tmp/"
    status=0
    windows_root_enter "$work/root" scripts/check-windows-accessibility.sh \
        "/tmp/$(basename "$zip")" || status=$?
    echo "Windows accessibility under wine, in a fresh Debian $windows_root_release root:" \
        "$([ "$status" -eq 0 ] && echo passed || echo FAILED) in $(($(date +%s) - started)) s"
    exit "$status"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "== the UI Automation client, built with $(x86_64-w64-mingw32-g++-posix --version | head -1)"
x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -Wall -Wextra -Wconversion -Wshadow -Werror -static \
    -o "$work/uia_tree.exe" tests/windows/uia/uia_tree.cpp -lole32 -loleaut32
echo "== $(basename "$zip") read through UI Automation under $(/usr/lib/wine/wine64 --version)"
status=0
bash tests/windows/uia/accessibility_test.sh "$zip" "$work/uia_tree.exe" || status=$?
echo "Windows accessibility under wine: $([ "$status" -eq 0 ] && echo passed || echo FAILED)" \
    "in $(($(date +%s) - started)) s"
exit "$status"
