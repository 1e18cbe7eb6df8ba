#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Qt for Windows, cross-built here from Debian's own qtbase sources with mingw-w64 (posix
# threads, shared libraries, Release), using the host's Qt tools of the same version. The
# result is cached outside the tree, in a folder keyed by the Qt version and a hash of the
# recipe; it is built only when that folder is missing. Prints the folder as its last line.
# About 1,200 build steps: docs/building.md gives the time it takes.
set -euo pipefail
cd "$(dirname "$0")/.."

# The value a CMake file sets for a variable, where it is written once for CMake and for this.
cmake_setting() {
    local value
    value=$(sed -n "s/^ *set($1 \([^)]*\))\$/\1/p" "$2")
    [ -n "$value" ] || {
        echo "$2 sets no $1" >&2
        return 1
    }
    echo "$value"
}

toolchain=cmake/toolchains/x86_64-w64-mingw32-qt.cmake
qt_source_version=$(cmake_setting TERVANEL_QT_SOURCE_VERSION cmake/TervanelWindowsParts.cmake)
host_qt=$(cmake_setting QT_HOST_PATH "$toolchain")
host_qt_cmake_dir=$(cmake_setting QT_HOST_PATH_CMAKE_DIR "$toolchain")
recipe=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    "-DQT_HOST_PATH=$host_qt" "-DQT_HOST_PATH_CMAKE_DIR=$host_qt_cmake_dir"
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_icu=OFF
    # Debian's tarball drops src/3rdparty/wintab, which tablet events need.
    -DFEATURE_tabletevent=OFF
    # OpenGL stays on: Qt 6.4.2's windows platform plugin does not compile without it.
    # Qt's messages name their source files; these name them without the build folder.
    "-DCMAKE_C_FLAGS=-ffile-prefix-map=@WORK@=."
    "-DCMAKE_CXX_FLAGS=-ffile-prefix-map=@WORK@=."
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

# apt-get source needs a deb-src entry. It gets one of its own, with package lists of its own,
# in the given folder, through apt's options: the system's sources and lists stay untouched.
fetch_source() {
    local apt_dir=$1/apt
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    local sources=$apt_dir/sources.list.d/debian-source.sources
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$sources" \
        2>/dev/null || true
    [ -s "$sources" ] || printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' >"$sources"
    local apt=(apt-get -q -o "Dir::Etc::SourceList=$apt_dir/sources.list"
        -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d" -o "Dir::State::Lists=$apt_dir/lists"
        -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=$(id -un)")
    "${apt[@]}" update >&2
    (cd "$1" && "${apt[@]}" source "qt6-base=$qt_source_version" >&2)
}

work=$(mktemp -d "$cache/qt-build.XXXXXX" 2>/dev/null || { mkdir -p "$cache" && mktemp -d "$cache/qt-build.XXXXXX"; })
trap 'rm -rf "$work"' EXIT
fetch_source "$work"
source_dir=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -1)

rm -rf "$prefix"
started=$(date +%s)
cmake -S "$source_dir" -B "$work/build" --toolchain "$PWD/$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${recipe[@]//@WORK@/$work}" >&2
cmake --build "$work/build" -j2 >&2
cmake --install "$work/build" >&2
echo "Qt for Windows built in $(($(date +%s) - started)) s" >&2
touch "$prefix/.complete"
echo "$prefix"
