# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
#
# A wine prefix of its own, for the scripts and tests that run Windows programs under wine.
# Sourced; gives make_wine_prefix and end_wine_prefix.

# Makes a new wine prefix in <folder> and exports it as WINEPREFIX, with <wine64> (Debian's by
# default, which is not on the PATH) and its server first on the PATH:
#   make_wine_prefix <folder> [<wine64>]
# The prefix is made before any program runs in it, since wine's first start in a new prefix
# prints to that program's output (and breaks the discovery of the tests). Its server is then
# kept running, with the services that start with the prefix: a server shutting down as the
# next test starts resets that test's connection, and services started by a test hold its
# output open past the discovery's time limit. Wine's .NET and HTML engines are not installed:
# nothing here needs them, and with a display wine would offer to download them.
make_wine_prefix() {
    local folder=$1 wine=${2:-/usr/lib/wine/wine64}
    PATH="$(dirname "$wine"):$PATH"
    export PATH WINEPREFIX="$folder" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    mkdir -p "$WINEPREFIX"
    wineserver -p
    "$wine" wineboot --init >"$WINEPREFIX/wineboot.log" 2>&1 || {
        cat "$WINEPREFIX/wineboot.log" >&2
        echo "no wine prefix could be made in $WINEPREFIX" >&2
        return 1
    }
    # Windows' dialog font, Tahoma, is not among the fonts wine finds on Debian; in its place
    # wine takes a math font whose tall lines push the text out of the boxes. DejaVu Sans
    # stands in.
    "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Tahoma /d 'DejaVu Sans' /f \
        >/dev/null
}

# Ends the server of the prefix made here, and with it every program still running in it.
end_wine_prefix() {
    [ -z "${WINEPREFIX:-}" ] || wineserver -k 2>/dev/null || true
}
