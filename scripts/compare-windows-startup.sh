#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Start-up of the program for Windows with the Qt it carries, against the same program with an
# older Debian release's Qt (by default Debian 12's Qt 6.4, which it carried before) and against
# the floor window, all under one wine, the Windows root's (bench/windows_startup.sh). For each
# release, in a fresh root of it (scripts/lib/windows-root.sh): Qt for Windows from that
# release's qt6-base (scripts/build-qt-windows.sh, cached as for the program), then the program
# and the start-up probe against it with that release's mingw-w64, installed as the zip lays
# them out in build/startup-windows/debian<release>/folder. Not part of CI: the older Qt takes
# about a quarter of an hour to build from empty caches. docs/benchmarks.md has its figures.
#
# Usage (as root): compare-windows-startup.sh [RUNS [OLDER_RELEASE]]   (default: 30, 12)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${TERVANEL_IN_WINDOWS_ROOT:-}" != 1 ]; then
    # shellcheck source=scripts/lib/windows-root.sh
    source scripts/lib/windows-root.sh
    runs=${1:-30}
    older=${2:-12}
    bash scripts/install-deps.sh releases
    work=$(mktemp -d /var/tmp/tervanel-startup.XXXXXX)
    trap 'debian_root_remove "$work"' EXIT
    trap 'exit 130' INT TERM
    for release in "$older" "$windows_root_release"; do
        echo "== Debian $release: Qt for Windows, the program and the probe"
        windows_root_make "$work/root$release" "$work/apt$release.log" "$release"
        windows_root_enter "$work/root$release" scripts/compare-windows-startup.sh build
    done
    echo "== start-up under $(chroot "$work/root$windows_root_release" /usr/lib/wine/wine64 --version)"
    windows_root_enter "$work/root$windows_root_release" scripts/compare-windows-startup.sh \
        measure "$runs" "$older"
    exit
fi

folder_of() {
    echo "build/startup-windows/debian$1/folder"
}

# The program and the probe against this release's Qt for Windows, with the Qt's source revision
# written beside them.
build() {
    local release qt build folder
    release=$(. /etc/os-release && echo "$VERSION_ID")
    qt=$(bash scripts/build-qt-windows.sh | tail -1)
    build=build/startup-windows/debian$release
    folder=$(folder_of "$release")
    rm -rf "$build"
    mkdir -p "$build"
    cmake -S . -B "$build/build" -G Ninja \
        --toolchain "$PWD/cmake/toolchains/x86_64-w64-mingw32-qt.cmake" \
        -DTERVANEL_QT_WINDOWS="$qt" -DCMAKE_BUILD_TYPE=Release \
        -DTERVANEL_BUILD_TESTS=OFF -DTERVANEL_BUILD_BENCH=ON >"$build/build.log"
    cmake --build "$build/build" -j2 >>"$build/build.log"
    cmake --install "$build/build" --prefix "$folder" --strip >>"$build/build.log"
    # Qt's set-up puts a Windows build's programs at the top of the build folder, beside its DLLs.
    x86_64-w64-mingw32-strip -o "$folder/startup_probe.exe" "$build/build/startup_probe.exe"
    sed -n 's/^set(TERVANEL_QT_SOURCE_VERSION \(.*\))$/\1/p' "$qt/tervanel-qt-source.cmake" \
        >"$build/qt-source"
    echo "   built against qt6-base $(cat "$build/qt-source") in $folder"
}

measure() {
    local runs=$1 older=$2 label current
    current=$(. /etc/os-release && echo "$VERSION_ID")
    # shellcheck source=scripts/lib/private-display.sh
    source scripts/lib/private-display.sh
    # shellcheck source=scripts/lib/wine-prefix.sh
    source scripts/lib/wine-prefix.sh
    # Global, for the trap that removes it.
    work=$(mktemp -d)
    trap 'end_wine_prefix; end_private_display; rm -rf "$work"' EXIT
    start_private_display "$work"
    make_wine_prefix "$work/wine"
    local pairs=()
    for release in "$older" "$current"; do
        label="Qt $(cat "build/startup-windows/debian$release/qt-source")"
        pairs+=("$label=$(folder_of "$release")")
    done
    bash bench/windows_startup.sh "$runs" "${pairs[@]}"
}

"$@"
