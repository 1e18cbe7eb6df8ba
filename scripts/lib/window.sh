# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
#
# Waiting until the program's window shows on the X display ($DISPLAY), found with xdotool by
# its WM_CLASS (Qt names it after the program, wine after the .exe). Sourced by bash scripts.
#
#   wait_for_window PID LOG LIMIT CLASS
#       waits up to LIMIT seconds for a visible window whose WM_CLASS names CLASS, and prints its
#       id; gives up as soon as process PID (the program, started by the caller with its output
#       in LOG) has ended. When no window shows, prints the last lines of LOG to stderr and fails.
#   window_shown LOG LIMIT [--class CLASS] COMMAND...
#       starts COMMAND (its output in LOG), waits as above (CLASS tervanel unless given), prints
#       the window's title and ends the program.

wait_for_window() {
    local pid=$1 log=$2 limit=$3 class=$4 window="" i
    for ((i = 0; i < limit; i++)); do
        window=$(xdotool search --onlyvisible --class --classname "^${class//./\\.}\$" 2>/dev/null |
            head -1)
        [ -z "$window" ] || break
        kill -0 "$pid" 2>/dev/null || break
        sleep 1
    done
    if [ -z "$window" ]; then
        if [ "$i" -lt "$limit" ]; then
            echo "no window showed: the program ended; the last lines of its output:" >&2
        else
            echo "no window showed within $limit s; the last lines of the program's output:" >&2
        fi
        tail -20 "$log" >&2
        return 1
    fi
    echo "$window"
}

window_shown() {
    local log=$1 limit=$2 class=tervanel runner window title status=0
    shift 2
    if [ "$1" = --class ]; then
        class=$2
        shift 2
    fi
    "$@" >"$log" 2>&1 &
    runner=$!
    if window=$(wait_for_window "$runner" "$log" "$limit" "$class"); then
        title=$(xdotool getwindowname "$window")
        kill "$(xdotool getwindowpid "$window")" 2>/dev/null || true
    else
        status=1
    fi
    kill "$runner" 2>/dev/null || true
    wait "$runner" 2>/dev/null || true
    [ "$status" -eq 0 ] || return 1
    echo "$title"
}
