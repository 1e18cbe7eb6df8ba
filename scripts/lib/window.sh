# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
#
# Waiting until the program's window shows on an X display. Sourced by bash scripts.
#
#   window_shown LOG LIMIT [--class CLASS] COMMAND...
#       starts COMMAND (its output in LOG) and waits up to LIMIT seconds for a visible window on
#       $DISPLAY whose WM_CLASS names CLASS (tervanel unless given); prints its title and ends
#       the program. When none shows, prints the log's tail to stderr and fails.

window_shown() {
    local log=$1 limit=$2 class=tervanel runner window="" title="" i
    shift 2
    if [ "$1" = --class ]; then
        class=$2
        shift 2
    fi
    "$@" >"$log" 2>&1 &
    runner=$!
    for ((i = 0; i < limit && ${#window} == 0; i++)); do
        window=$(xdotool search --onlyvisible --class --classname "^$class\$" 2>/dev/null | head -1)
        [ -n "$window" ] || kill -0 "$runner" 2>/dev/null || break
        [ -n "$window" ] || sleep 1
    done
    if [ -n "$window" ]; then
        title=$(xdotool getwindowname "$window")
        kill "$(xdotool getwindowpid "$window")" 2>/dev/null || true
    fi
    kill "$runner" 2>/dev/null || true
    wait "$runner" 2>/dev/null || true
    if [ -z "$window" ]; then
        if [ "$i" -lt "$limit" ]; then
            echo "no window showed: the program ended; the last lines of $*:" >&2
        else
            echo "no window showed within $limit s; the last lines of $*:" >&2
        fi
        tail -20 "$log" >&2
        return 1
    fi
    echo "$title"
}
