#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Tervanel for Windows, from this Debian machine: Qt for Windows (built once and cached by
# build-qt-windows.sh), then the program and its tests against it in build/windows, the
# portable zip and the installer there:
#   build/windows/tervanel-<version>-windows-x86_64.zip
#   build/windows/tervanel-<version>-windows-x86_64-setup.exe
# then the tests labelled `windows`, under wine on a private Xvfb display, and last a check
# that neither file names a folder of this machine.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh windows
qt=$(bash scripts/build-qt-windows.sh | tail -1)

build=build/windows
work=$(mktemp -d)
xvfb=
cleanup() {
    if [ -n "${WINEPREFIX:-}" ]; then
        wineserver -k 2>/dev/null || true
    fi
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# As in check-platforms.sh: the prefix is made before any test lists itself, and its server
# kept running. Wine's .NET and HTML engines are not installed: nothing here needs them, and
# with a display wine would offer to download them.
make_wine_prefix() {
    export PATH="/usr/lib/wine:$PATH" WINEPREFIX="$work/wine" WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    mkdir -p "$WINEPREFIX"
    wineserver -p
    wine64 wineboot --init >"$work/wineboot.log" 2>&1 || {
        cat "$work/wineboot.log"
        return 1
    }
    # Windows' dialog font, Tahoma, is not among the fonts wine finds here; in its place wine
    # takes a math font whose tall lines push the text out of the boxes. DejaVu Sans stands in.
    wine64 reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Tahoma /d 'DejaVu Sans' /f >/dev/null
}

start_private_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || {
        cat "$work/xvfb.log"
        return 1
    }
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
}

# Neither artefact may name the source or build folder, nor the home folder (in which Qt is
# built).
check_no_build_folders() {
    local unpacked=$work/unpacked
    rm -rf "$unpacked"
    mkdir -p "$unpacked"
    unzip -q "$zip" -d "$unpacked"
    cp "$setup" "$unpacked/"
    for folder in "$PWD" "$HOME"; do
        if grep -rlF -- "$folder" "$unpacked"; then
            echo "the files above name $folder" >&2
            return 1
        fi
    done
}

start_private_display
make_wine_prefix

cmake -S . -B "$build" --toolchain "$PWD/cmake/toolchains/x86_64-w64-mingw32-qt.cmake" \
    -DTERVANEL_QT_WINDOWS="$qt" -DCMAKE_BUILD_TYPE=Release -DTERVANEL_WERROR=ON
cmake --build "$build" -j2
(cd "$build" && cpack)

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
zip=$build/tervanel-$version-windows-x86_64.zip
setup=$build/tervanel-$version-windows-x86_64-setup.exe
unzip -l "$zip"
ls -l "$zip" "$setup"

# The UI Automation check needs a Debian 13 root; check-windows-accessibility.sh runs it.
ctest --test-dir "$build" -L windows -LE windows-accessibility --output-on-failure -j2
check_no_build_folders
