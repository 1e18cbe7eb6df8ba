#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs, with apt-get, whichever of the Debian packages Tervanel needs are missing. Asks
# nothing; does nothing when all are present. `install-deps.sh run` brings only what building
# and running the calculator need; `install-deps.sh` adds what the tests need;
# `install-deps.sh ci` adds the tools of the continuous-integration checks;
# `install-deps.sh releases` adds what the check on each Debian release and the Windows build
# need (the Windows build installs its own tools in its root: scripts/lib/windows-root.sh).
set -euo pipefail

packages=(
    cmake g++ make pkg-config # the toolchain
    qt6-base-dev              # the window (Qt 6 Widgets, with the platform plugins)
    qt6-translations-l10n     # Qt's own texts (context menus, dialogs) in Spanish
    fonts-dejavu-core         # the platform's default font, also for offscreen tests
    fonts-dejavu-extra        # its condensed face, which fits the fixed layout at a larger size
)
[ "${1:-}" = run ] || packages+=(
    libgtest-dev              # the tests
    xvfb                      # the accessibility tests' private X display
    dbus                      # their private D-Bus session (dbus-daemon, dbus-send)
    at-spi2-core              # its accessibility bus (at-spi-bus-launcher, the registry)
    python3-pyatspi           # reading and driving the window through that bus
    xdotool                   # giving the window the keyboard and typing, as a user does
    orca                      # the screen reader whose speech the tests check
)
if [ "${1:-}" = ci ]; then
    packages+=(
        clang libclang-rt-14-dev                   # libFuzzer and clang's sanitizers
        clang-tidy cppcheck                        # static analysis
        libbenchmark-dev valgrind                  # the benchmarks, instructions counted
        desktop-file-utils appstream               # launcher and metainfo validation
        dpkg-dev debootstrap lintian               # the package and its clean-root install
        devscripts diffoscope-minimal reuse        # hardening, reproducibility, licensing
        g++-aarch64-linux-gnu qemu-user            # the core's tests on 64-bit Arm
        g++-i686-linux-gnu                         # ... on 32-bit x86
        g++-mingw-w64-x86-64-posix wine64          # ... and on Windows
    )
fi
if [ "${1:-}" = ci ] || [ "${1:-}" = releases ]; then
    packages+=(debootstrap dpkg-dev) # each release's fresh root; the package built here
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
# Waits for a package manager that is already running instead of failing at once.
apt=(apt-get -o DPkg::Lock::Timeout=600)
"${sudo[@]}" "${apt[@]}" update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" "${apt[@]}" install -y -q --no-install-recommends \
    "${missing[@]}"
