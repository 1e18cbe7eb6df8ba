#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a command in a fresh wine prefix whose screen has the given dots per inch, as Windows'
# display scaling sets them (LogPixels: 96 is 100 %, 120 is 125 %, 144 is 150 %). A prefix of
# its own, since the setting holds for every program in a prefix. Needs an X display (DISPLAY).
#   at_dpi.sh <dpi> COMMAND...
set -euo pipefail

dpi=$1
shift
# shellcheck source=scripts/lib/wine-prefix.sh
source "$(dirname "$0")/../../scripts/lib/wine-prefix.sh"
work=$(mktemp -d)
trap 'end_wine_prefix; rm -rf "$work"' EXIT

make_wine_prefix "$work/prefix"
wine64 reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
# Wine reads it when its server and desktop start: they start again, with it.
wineserver -k
wineserver -w
wineserver -p
"$@"
