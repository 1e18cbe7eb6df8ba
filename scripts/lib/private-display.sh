# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
#
# A private X display (Xvfb), for the scripts that show windows where there may be no screen.
# Sourced; gives start_private_display and end_private_display.

# Starts Xvfb on a free display, with its log in <folder>, and exports DISPLAY:
#   start_private_display <folder>
start_private_display() {
    local folder=$1
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/display" \
        2>"$folder/xvfb.log" &
    private_display=$!
    for _ in $(seq 100); do
        if [ -s "$folder/display" ] || ! kill -0 "$private_display" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    [ -s "$folder/display" ] || {
        cat "$folder/xvfb.log" >&2
        echo "Xvfb did not start" >&2
        return 1
    }
    DISPLAY=":$(cat "$folder/display")"
    export DISPLAY
}

# Ends the display started here, if any.
end_private_display() {
    [ -z "${private_display:-}" ] || kill "$private_display" 2>/dev/null || true
}
