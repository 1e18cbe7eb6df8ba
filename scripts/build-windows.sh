#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Tervanel for Windows, from this Debian machine (as root, with debootstrap), all of it in one
# fresh Debian root (scripts/lib/windows-root.sh) with that release's mingw-w64 and wine: Qt for
# Windows (built once per Debian source revision and cached by build-qt-windows.sh), then the
# program and its tests against it in build/windows, the portable zip and the installer there:
#   build/windows/tervanel-<version>-windows-x86_64.zip
#   build/windows/tervanel-<version>-windows-x86_64-setup.exe
# then the tests labelled `windows` under wine on a private Xvfb display, what a Windows screen
# reader reads of the zip's program (check-windows-accessibility.sh), a check that neither file
# names a folder of the machine it was built on, and last a smoke run of the start-up probe.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${TERVANEL_IN_WINDOWS_ROOT:-}" != 1 ]; then
    # shellcheck source=scripts/lib/windows-root.sh
    source scripts/lib/windows-root.sh
    bash scripts/install-deps.sh releases
    started=$(date +%s)
    work=$(mktemp -d /var/tmp/tervanel-windows.XXXXXX)
    trap 'debian_root_remove "$work"' EXIT
    trap 'exit 130' INT TERM
    echo "== Debian $windows_root_release: a fresh root with mingw-w64, Qt's tools, wine, NSIS"
    windows_root_make "$work/root" "$work/apt.log"
    echo "   made in $(($(date +%s) - started)) s"
    status=0
    windows_root_enter "$work/root" scripts/build-windows.sh || status=$?
    echo "Tervanel for Windows, in a fresh Debian $windows_root_release root: $([ "$status" -eq 0 ] &&
        echo passed || echo FAILED) in $(($(date +%s) - started)) s"
    exit "$status"
fi

# shellcheck source=scripts/lib/private-display.sh
source scripts/lib/private-display.sh
# shellcheck source=scripts/lib/wine-prefix.sh
source scripts/lib/wine-prefix.sh

started=$(date +%s)
qt=$(bash scripts/build-qt-windows.sh | tail -1)
echo "   Qt for Windows ready after $(($(date +%s) - started)) s"

build=build/windows
# A build folder configured outside this root names another source folder and other tools.
if [ -f "$build/CMakeCache.txt" ] &&
    ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$PWD" "$build/CMakeCache.txt"; then
    rm -rf "$build"
fi
work=$(mktemp -d)
cleanup() {
    end_wine_prefix
    end_private_display
    rm -rf "$work"
}
trap cleanup EXIT

# Neither artefact may name the source or build folder, the folder Qt is kept in, nor the home
# folder.
check_no_build_folders() {
    local unpacked=$work/unpacked
    rm -rf "$unpacked"
    mkdir -p "$unpacked"
    unzip -q "$zip" -d "$unpacked"
    cp "$setup" "$unpacked/"
    for folder in "$PWD" "$qt" "$HOME"; do
        if grep -rlF -- "$folder" "$unpacked"; then
            echo "the files above name $folder" >&2
            return 1
        fi
    done
}

start_private_display "$work"
make_wine_prefix "$work/wine"

cmake -S . -B "$build" -G Ninja --toolchain "$PWD/cmake/toolchains/x86_64-w64-mingw32-qt.cmake" \
    -DTERVANEL_QT_WINDOWS="$qt" -DCMAKE_BUILD_TYPE=Release -DTERVANEL_WERROR=ON \
    -DTERVANEL_BUILD_BENCH=ON
cmake --build "$build" -j2
(cd "$build" && cpack)
echo "   program, zip and installer built after $(($(date +%s) - started)) s"

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
zip=$build/tervanel-$version-windows-x86_64.zip
setup=$build/tervanel-$version-windows-x86_64-setup.exe
unzip -l "$zip"
ls -l "$zip" "$setup"

ctest --test-dir "$build" -L windows -LE windows-accessibility --output-on-failure -j2
bash scripts/check-windows-accessibility.sh "$zip"
check_no_build_folders

# A smoke run of the start-up measurement (scripts/compare-windows-startup.sh has the real one),
# with the probe beside the program in the zip's folder check_no_build_folders unpacked, so that
# both keep working.
startup_folder=$(find "$work/unpacked" -mindepth 1 -maxdepth 1 -type d)
cp "$build/startup_probe.exe" "$startup_folder/"
bash bench/windows_startup.sh 2 "this build=$startup_folder"
