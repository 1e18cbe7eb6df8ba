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
source scripts/lib/private-display.sh
source scripts/lib/wine-prefix.sh

bash scripts/install-deps.sh windows
qt=$(bash scripts/build-qt-windows.sh | tail -1)

build=build/windows
work=$(mktemp -d)
cleanup() {
    end_wine_prefix
    end_private_display
    rm -rf "$work"
}
trap cleanup EXIT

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

start_private_display "$work"
make_wine_prefix "$work/wine"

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
