#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The screenshots of docs/: the window after the example is calculated (current) and after the
# mass is then changed (stale), in Qt's own light look and in the dark one a GTK desktop gives
# (Adwaita:dark through Qt's GTK platform theme, Debian's qt6-gtk-platformtheme), all from the
# keyboard, on a private display at 96 dots per inch, without a window manager (so without the
# window's frame). The light current one is the README's, screenshot.png.
#
# Usage: screenshots.sh <the built tervanel> [folder, default docs]
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib/private-display.sh
source scripts/lib/private-display.sh

program=$(realpath "$1")
out=${2:-docs}
for tool in xdotool import; do
    command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'end_private_display; [ -z "${shown:-}" ] || kill "$shown" 2>/dev/null || true; rm -rf "$work"' EXIT
start_private_display "$work"

keys() { xdotool key --delay 40 "$@"; }
# A picture of the window, without the times ImageMagick would store in it.
picture() { import -window "$1" "$2" && mogrify -strip "$2"; }
type_text() { xdotool type --delay 40 "$1"; }

shoot() {
    local look=$1 window
    shift
    env "$@" "$program" &
    shown=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --pid "$shown" 2>/dev/null | head -1) || true
        [ -z "$window" ] || break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "no window shown" >&2; exit 1; }
    xdotool windowfocus --sync "$window"
    # Squared and ground ends, then the material, the coils and the diameters, the mass.
    keys Down Down Tab
    type_text "Aceros aleados"
    keys Tab Tab Tab
    type_text "8"
    keys Tab
    type_text "0.1"
    keys Tab
    type_text "0.012"
    keys Tab
    type_text "400"
    # Round to "Calcular" and press it: the options, the material box, "Calcular".
    keys Tab Tab Tab Return
    sleep 0.5
    if [ "$look" = light ]; then
        picture "$window" "$out/screenshot.png"
    else
        picture "$window" "$out/screenshot-$look-current.png"
    fi
    # To the mass again, which Tab selects, and another mass.
    keys Tab Tab Tab Tab Tab
    type_text "500"
    sleep 0.5
    picture "$window" "$out/screenshot-$look-stale.png"
    kill "$shown"
    wait "$shown" 2>/dev/null || true
    shown=""
}

shoot light QT_QPA_PLATFORMTHEME= QT_STYLE_OVERRIDE=
shoot dark QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark QT_STYLE_OVERRIDE=
ls -1 "$out"/screenshot*.png
