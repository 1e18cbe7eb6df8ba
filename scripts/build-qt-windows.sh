#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Qt for Windows, cross-built from the qt6-base source that this Debian release ships today
# (security updates included), with this release's mingw-w64 (posix threads, shared libraries,
# Release), using this release's Qt tools of the same version. Only what the program uses:
# Qt Core, Gui, Widgets and Test, the windows platform and style plugins, and what they need.
# Runs in the Debian root that build-windows.sh makes (scripts/lib/windows-root.sh), where apt
# knows the release's sources.
#
# The result is cached outside the tree, in a folder keyed by the exact source revision, the
# recipe and the toolchain's versions, so a new Debian revision means a new build; it is built
# only when that folder is missing. Beside Qt it records the source it was built from
# (tervanel-qt-source.cmake). Prints the folder as its last line.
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
host_qt=$(cmake_setting QT_HOST_PATH "$toolchain")
host_qt_cmake_dir=$(cmake_setting QT_HOST_PATH_CMAKE_DIR "$toolchain")
recipe=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    "-DQT_HOST_PATH=$host_qt" "-DQT_HOST_PATH_CMAKE_DIR=$host_qt_cmake_dir"
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DQT_GENERATE_SBOM=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_icu=OFF
    # Debian's tarball drops src/3rdparty/wintab, which tablet events need.
    -DFEATURE_tabletevent=OFF
    # Qt's messages name their source files; these name them without the build folder.
    "-DCMAKE_C_FLAGS=-ffile-prefix-map=@WORK@=."
    "-DCMAKE_CXX_FLAGS=-ffile-prefix-map=@WORK@=."
)

# The revision apt would fetch today: the newest in the release and its security updates.
source_version=$(apt-get source -q --print-uris qt6-base |
    sed -n "s/^'[^']*' qt6-base_\([^ ]*\)\.dsc .*/\1/p")
[ -n "$source_version" ] || {
    echo "apt knows no qt6-base source package; is a deb-src entry missing?" >&2
    exit 1
}
release=$(. /etc/os-release && echo "$VERSION_ID")
# What the built files depend on besides the source: the compiler, MinGW's headers and
# libraries, Qt's own tools (moc, rcc, uic) and CMake.
toolchain_versions=$(dpkg-query -W g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix-runtime \
    mingw-w64-x86-64-dev qt6-base-dev-tools cmake)
key=$({
    echo "$source_version"
    printf '%s\n' "${recipe[@]}"
    grep -v '^#' "$toolchain"
    echo "$toolchain_versions"
} | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/tervanel
prefix=$cache/qt6-mingw-${source_version%%+*}-$key

# One build of a Qt at a time: another script (a start-up comparison beside the program's build)
# waits for it and then takes it from the cache.
mkdir -p "$cache"
exec 9>"$prefix.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "Qt for Windows from qt6-base $source_version, cached in $prefix" >&2
    echo "$prefix"
    exit 0
fi

work=$(mktemp -d "$cache/qt-build.XXXXXX")
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get source -q "qt6-base=$source_version" >"$work/source.log" 2>&1) || {
    cat "$work/source.log" >&2
    exit 1
}
source_dir=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -1)

rm -rf "$prefix"
started=$(date +%s)
echo "Qt for Windows: building qt6-base $source_version into $prefix" >&2
cmake -S "$source_dir" -B "$work/build" --toolchain "$PWD/$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${recipe[@]//@WORK@/$work}" >&2
cmake --build "$work/build" -j2 >&2
cmake --install "$work/build" >&2
cat >"$prefix/tervanel-qt-source.cmake" <<EOF
# The Debian source package this Qt was built from, and the release whose archive had it.
set(TERVANEL_QT_SOURCE_VERSION $source_version)
set(TERVANEL_QT_SOURCE_RELEASE $release)
EOF
echo "Qt for Windows built in $(($(date +%s) - started)) s" >&2
touch "$prefix/.complete"
echo "$prefix"
