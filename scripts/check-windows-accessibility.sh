#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What a Windows screen reader reads of the delivered program, read through UI Automation under
# Debian 13's wine, the first whose UI Automation answers another process (Debian 12's wine
# registers no CUIAutomation). It runs in a fresh copy of the release check's Debian 13 root:
# the portable zip that build-windows.sh makes is unpacked there, the UI Automation client is
# built there with that release's mingw-w64 (whose headers declare IUIAutomation), and
# tests/windows/uia/accessibility_test.sh reads and drives the program.
#
# Usage (as root): check-windows-accessibility.sh [ZIP]   (default: the zip in build/windows)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib/debian-root.sh
source scripts/lib/debian-root.sh

zip=${1:-$(find build/windows -maxdepth 1 -name 'tervanel-*-windows-x86_64.zip' | head -1)}
if [ ! -f "$zip" ]; then
    echo "no Windows zip to check: make it first with bash scripts/build-windows.sh" >&2
    exit 1
fi

bash scripts/install-deps.sh releases
started=$(date +%s)
work=$(mktemp -d /var/tmp/tervanel-windows-accessibility.XXXXXX)
trap 'debian_root_remove "$work"' EXIT
trap 'exit 130' INT TERM
root=$work/root

echo "== Debian 13: a fresh root with wine, mingw-w64, Xvfb and xdotool"
debian_root_copy 13 "$root"
# DejaVu Sans stands in for Windows' dialog font in the wine prefix (scripts/lib/wine-prefix.sh).
packages=(wine wine64 g++-mingw-w64-x86-64-posix xvfb xdotool unzip fonts-dejavu-core)
if ! debian_root_run "$root" apt-get update -q >"$work/apt.log" 2>&1 ||
    ! debian_root_run "$root" apt-get install -y -q --no-install-recommends "${packages[@]}" \
        >>"$work/apt.log" 2>&1; then
    tail -20 "$work/apt.log"
    echo "apt could not install ${packages[*]} in the Debian 13 root" >&2
    exit 1
fi

# The test and the helpers it sources, in their places relative to each other.
check=$root/tmp/check
mkdir -p "$check/tests/windows" "$check/scripts"
cp -r tests/windows/uia "$check/tests/windows/"
cp -r scripts/lib "$check/scripts/"
cp "$zip" "$check/"
echo "== the UI Automation client, built with Debian 13's mingw-w64"
debian_root_run "$root" x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -Wall -Wextra -Wconversion \
    -Wshadow -Werror -static -o /tmp/check/uia_tree.exe /tmp/check/tests/windows/uia/uia_tree.cpp \
    -lole32 -loleaut32

echo "== $(basename "$zip") read through UI Automation under $(debian_root_run "$root" wine --version)"
status=0
debian_root_run "$root" bash /tmp/check/tests/windows/uia/accessibility_test.sh \
    "/tmp/check/$(basename "$zip")" /tmp/check/uia_tree.exe || status=$?
echo "Windows accessibility under wine, in a fresh Debian 13 root: $([ "$status" -eq 0 ] &&
    echo passed || echo FAILED) in $(($(date +%s) - started)) s"
exit "$status"
