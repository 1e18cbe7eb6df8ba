#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Qt for Windows, cross-built here from Debian's own qtbase sources with mingw-w64 (posix
# threads, shared libraries, Release), using the host's Qt tools of the same version. The
# result is cached outside the tree, in a folder keyed by the Qt version and a hash of the
# recipe; it is built only when that folder is missing. Prints the folder as its last line.
# About 1,100 build steps: see the README for the time it takes.
set -euo pipefail
cd "$(dirname "$0")/.."

qt_source_version=6.4.2+dfsg-10
toolchain=cmake/toolchains/x86_64-w64-mingw32-qt.cmake
recipe=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_icu=OFF
    # Debian's tarball drops src/3rdparty/wintab, which tablet events need.
    -DFEATURE_tabletevent=OFF
    # OpenGL stays on: Qt 6.4.2's windows platform plugin does not compile without it.
)

# The compiler's version is part of the key, so it must be installed first.
bash scripts/install-deps.sh windows >&2
key=$({
    echo "$qt_source_version"
    printf '%s\n' "${recipe[@]}"
    grep -v '^#' "$toolchain"
    x86_64-w64-mingw32-g++-posix --version 2>/dev/null | head -1 || true
} | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/tervanel
prefix=$cache/qt6-mingw-${qt_source_version%%+*}-$key

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
apt=(apt-get -o DPkg::Lock::Timeout=600)

# apt-get source needs a deb-src entry; it is there only for the download.
fetch_source() {
    local list=/etc/apt/sources.list.d/tervanel-qt-source.sources
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources 2>/dev/null |
        "${sudo[@]}" tee "$list" >/dev/null || true
    [ -s "$list" ] || printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
        "${sudo[@]}" tee "$list" >/dev/null
    local status=0
    "${sudo[@]}" "${apt[@]}" update -q >&2 &&
        (cd "$1" && "${apt[@]}" source -q "qt6-base=$qt_source_version" >&2) || status=$?
    "${sudo[@]}" rm -f "$list"
    "${sudo[@]}" "${apt[@]}" update -q >&2 || true
    return $status
}

work=$(mktemp -d "$cache/qt-build.XXXXXX" 2>/dev/null || { mkdir -p "$cache" && mktemp -d "$cache/qt-build.XXXXXX"; })
trap 'rm -rf "$work"' EXIT
fetch_source "$work"
source_dir=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -1)

rm -rf "$prefix"
started=$(date +%s)
cmake -S "$source_dir" -B "$work/build" --toolchain "$PWD/$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${recipe[@]}" >&2
cmake --build "$work/build" -j2 >&2
cmake --install "$work/build" >&2
echo "Qt for Windows built in $(($(date +%s) - started)) s" >&2
touch "$prefix/.complete"
echo "$prefix"
