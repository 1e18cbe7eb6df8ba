# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
#
# The Debian root in which everything for Windows is made and checked: Qt for Windows from this
# release's qt6-base source, the program, its zip and installer, all with this release's
# mingw-w64, and the tests under this release's wine (whose UI Automation answers another
# process). Sourced (it sources scripts/lib/debian-root.sh), run as root.
#
#   windows_root_make "$work/root" "$work/apt.log"   a fresh copy with all it needs installed
#   windows_root_make "$work/root" "$work/apt.log" 12   the same of another release (to compare)
#   windows_root_enter "$work/root" SCRIPT ARGS...  one of the tree's scripts run in it

# shellcheck source=scripts/lib/debian-root.sh
source "$(dirname "${BASH_SOURCE[0]}")/debian-root.sh"

# The Debian release Qt for Windows and the program are built on: the only place it is named.
windows_root_release=13

windows_root_packages=(
    cmake ninja-build g++-mingw-w64-x86-64-posix # the toolchain
    qt6-base-dev qt6-base-dev-tools              # Qt's tools, run on this machine by both builds
    dpkg-dev                                     # Qt's sources (apt-get source)
    libgtest-dev                                 # GoogleTest's sources, built for Windows
    qt6-translations-l10n                        # Qt's Spanish texts, shipped with it
    nsis zip unzip                               # the installer and the portable zip
    wine wine64 xvfb xdotool                     # the tests, on a private X display
    # Windows' dialog font's stand-in (scripts/lib/wine-prefix.sh), and the window's fonts
    fonts-dejavu-core
)

# The release's archive with its security and point-release updates, for binaries and sources:
# Qt is built from the source revision Debian ships today, whatever it is.
windows_root_sources() {
    local suite
    suite=$(debian_root_suite "$1")
    cat <<EOF
Types: deb deb-src
URIs: $debian_root_mirror
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb deb-src
URIs: ${debian_root_mirror%/debian}/debian-security
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
}

windows_root_make() {
    local root=$1 log=$2 release=${3:-$windows_root_release}
    debian_root_copy "$release" "$root" || return 1
    rm -f "$root/etc/apt/sources.list"
    windows_root_sources "$release" >"$root/etc/apt/sources.list.d/debian.sources"
    debian_root_install "$root" "$log" "${windows_root_packages[@]}"
}

# Where the source tree and the cache of Qt for Windows are seen in the root. The build folder is
# the tree's own build/windows, so what is made there stays after the root is gone.
windows_root_source=/build/tervanel
windows_root_cache=/var/cache/tervanel

# Runs one of the tree's scripts in ROOT, in the tree, with TERVANEL_IN_WINDOWS_ROOT=1 (which
# tells it where it is) and the host's cache of Qt for Windows as its cache:
#   windows_root_enter "$root" scripts/build-windows.sh ARGS...
# Not to be called in a subshell, for the same reason as debian_root_copy.
windows_root_enter() {
    local root=$1 script=$2 cache
    shift 2
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/tervanel/windows
    mkdir -p "$cache" "$root$windows_root_source" "$root$windows_root_cache"
    debian_root_mount --bind "$(pwd)" "$root$windows_root_source"
    debian_root_mount --bind "$cache" "$root$windows_root_cache"
    # The root has no git to tell the commit's time, which the packages' times come from.
    local epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || true)}
    # shellcheck disable=SC2016 # expanded by the shell in the root
    debian_root_run "$root" env TERVANEL_IN_WINDOWS_ROOT=1 ${epoch:+SOURCE_DATE_EPOCH=$epoch} \
        XDG_CACHE_HOME="${windows_root_cache%/*}" bash -c 'cd "$1" && shift && exec bash "$@"' - "$windows_root_source" "$script" "$@"
}
