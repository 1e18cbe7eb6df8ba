#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# On each Debian release a user may have, in a fresh minimal root of that release: the source
# package of the last commit built with dpkg-buildpackage, with only its Build-Depends installed
# (on Debian 13 and testing; scripts/check-package.sh does so on 12, its tests run there), then
# in the same root the README's test command as a new user runs it, on a clean clone of the
# last commit. The package is built here without its tests (the nocheck option and profile):
# the test command runs every one of them, and Orca's, on the same release right after, and
# running them twice would cost the check minutes and prove nothing more. On the stable
# releases also its command that builds and opens the calculator, in another fresh root, until
# the window shows; and on Debian 13 the package built on Debian 12, installed with apt into a
# root without the build dependencies, where the installed program must show its window. The
# source package and the .deb are those scripts/check-package.sh left in build/package for the
# last commit, made first when missing.
# Prints one line for each.
#
# Usage (as root): check-distributions.sh [12|13|testing|all]...   (default: all)
# The testing release changes from day to day: when its archive cannot be installed (debootstrap
# or apt fails to resolve or fetch), that is said in one line and the check goes on. Anything
# else that fails, on any release, fails the check.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib/debian-root.sh
source scripts/lib/debian-root.sh
# shellcheck source=scripts/lib/debian-package.sh
source scripts/lib/debian-package.sh
# shellcheck source=scripts/lib/private-display.sh
source scripts/lib/private-display.sh
# shellcheck source=scripts/lib/window.sh
source scripts/lib/window.sh

releases=("$@")
[ ${#releases[@]} -gt 0 ] && [ "${releases[*]}" != all ] || releases=(12 13 testing)
for release in "${releases[@]}"; do debian_root_suite "$release" >/dev/null; done

bash scripts/install-deps.sh releases
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "note: the last commit is checked; uncommitted changes are not in it"
fi

work=$(mktemp -d /var/tmp/tervanel-releases.XXXXXX)
trap 'end_private_display; debian_root_remove "$work"' EXIT
trap 'exit 130' INT TERM
summary=()
failed=0

say() {
    summary+=("$1")
    echo "$1"
}

# The release's code name, as the root itself gives it (testing has one too).
code_name() {
    sed -n 's/^VERSION_CODENAME=//p' "$1/etc/os-release"
}

# The version of an installed package inside a root, without Debian's revision.
version_in() {
    # shellcheck disable=SC2016 # dpkg-query's own format
    debian_root_run "$1" dpkg-query -W -f='${Version}' "$2" 2>/dev/null | sed 's/^[0-9]*://; s/[+~-].*//'
}

check_release() {
    local release=$1 root=$work/$1 log=$work/$1.log started status=0
    local name="Debian $release"
    started=$(date +%s)
    if [ "$release" = 12 ]; then
        echo "== $name: making a fresh root"
        if ! debian_root_copy "$release" "$root"; then
            unavailable "$release" "$name" "no root could be made"
            return
        fi
    else
        # The source package first, while the root holds nothing else.
        echo "== $name: dpkg-buildpackage in a fresh root"
        mkdir -p "$work/$release-package"
        cp -L build/package/tervanel_*.dsc build/package/tervanel_*.orig.tar.gz \
            build/package/tervanel_*.debian.tar.xz "$work/$release-package/"
        DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck package_in_root "$release" "$root" \
            "$work/$release-package" "$work/$release-package.log" || status=$?
        if [ "$status" -eq 2 ]; then
            unavailable "$release" "$name" "apt could not install the Build-Depends"
            return
        fi
        name="$name ($(code_name "$root"))"
        if [ "$status" -ne 0 ]; then
            say "$name: the source package did not build with dpkg-buildpackage"
            failed=1
            debian_root_remove "$root"
            return
        fi
        say "$name: the source package builds with dpkg-buildpackage (nocheck), and a dbgsym"
        # The package follows testing's policy, so testing's lintian counts every tag.
        if [ "$release" = testing ]; then
            if debian_root_install "$root" "$work/lintian.log" lintian &&
                debian_root_run "$root" sh -c 'cd /build && lintian --pedantic --display-info \
                    --fail-on error,warning,info,pedantic tervanel_*.dsc tervanel_*.changes'; then
                say "$name: lintian $(version_in "$root" lintian) --pedantic finds nothing in the source and binary packages"
            else
                say "$name: lintian $(version_in "$root" lintian) --pedantic finds the faults above"
                failed=1
            fi
        fi
    fi
    git clone -q --no-hardlinks . "$root/root/tervanel"
    [ "$release" != 12 ] || name="$name ($(code_name "$root"))"
    # What the test command installs, first on its own, so that an archive that cannot be
    # installed is told apart from a build or a test that fails.
    echo "== $name: installing what the tests need"
    if ! debian_root_apt "$root" bash /root/tervanel/scripts/install-deps.sh >"$log" 2>&1; then
        tail -5 "$log"
        unavailable "$release" "$name" \
            "apt could not install the build dependencies ($(grep -m1 '^E:' "$log" || echo 'see above'))"
        return
    fi
    echo "== $name: bash scripts/test.sh"
    debian_root_run "$root" bash -c 'cd /root/tervanel && bash scripts/test.sh' >>"$log" 2>&1 ||
        status=$?
    local counts passed total skipped
    counts=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -1)
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$counts")
    skipped=$(grep -c '(Skipped)$' "$log" || true)
    passed=$((${total:-0} - skipped - $(sed -E 's/.*passed, ([0-9]+) tests failed.*/\1/' <<<"${counts:-0, 0 tests failed}")))
    say "$name: Qt $(version_in "$root" qt6-base-dev), GCC $(debian_root_run "$root" g++ -dumpfullversion 2>/dev/null || echo '?'), CMake $(version_in "$root" cmake), Orca $(version_in "$root" orca): ${passed}/${total:-?} tests passed$([ "$skipped" -eq 0 ] || echo ", $skipped skipped") in $(($(date +%s) - started)) s"
    if [ "$status" -ne 0 ]; then
        grep -E -A30 'tests failed out of|Error|error:' "$log" | tail -60
        echo "$name: the README's test command failed (exit status $status)" >&2
        failed=1
    fi
    debian_root_remove "$root"
}

# Only the testing release may be unavailable for a day; on a stable release that is a failure.
unavailable() {
    if [ "$1" = testing ]; then
        say "$2: not checked today: $3"
    else
        say "$2: $3"
        failed=1
    fi
    debian_root_remove "$work/$1"
}

# The README's command that builds and opens the calculator, in a fresh root, as a new user runs
# it: it installs only what it needs, builds, and its window shows.
check_run_command() {
    local release=$1 root=$work/$1-run started title
    local name="Debian $release"
    started=$(date +%s)
    echo "== $name: bash scripts/run.sh"
    debian_root_copy "$release" "$root"
    name="$name ($(code_name "$root"))"
    git clone -q --no-hardlinks . "$root/root/tervanel"
    # It installs with apt what it needs, so it holds the download cache while it runs.
    if title=$(window_shown "$work/window.log" 1800 debian_root_apt "$root" env DISPLAY="$DISPLAY" \
        bash -c 'cd /root/tervanel && bash scripts/run.sh'); then
        say "$name: bash scripts/run.sh builds and opens the window \"$title\" in $(($(date +%s) - started)) s"
    else
        say "$name: bash scripts/run.sh opened no window"
        failed=1
    fi
    debian_root_remove "$root"
}

# The package built here, installed with apt into a fresh root (which has no build
# dependencies), where the installed program shows its window.
check_install() {
    local release=$1 root=$work/$1-install deb started title
    local name="Debian $release"
    started=$(date +%s)
    echo "== $name: the package built here, installed with apt"
    deb=$(ls build/package/tervanel_*_amd64.deb)
    debian_root_copy "$release" "$root"
    name="$name ($(code_name "$root"))"
    cp "$deb" "$root/tmp/"
    if ! debian_root_install "$root" "$work/install.log" "./tmp/$(basename "$deb")"; then
        say "$name: the package built here did not install with apt"
        failed=1
    elif title=$(window_shown "$work/window.log" 60 debian_root_run "$root" env DISPLAY="$DISPLAY" tervanel); then
        say "$name: the package built here installs with apt and shows its window \"$title\" ($(($(date +%s) - started)) s)"
    else
        say "$name: the package built here installed, but its window never appeared"
        failed=1
    fi
    debian_root_remove "$root"
}

# The one package of this run.
package_of_last_commit build/package "$work/build-root"
debian_root_remove "$work/build-root"

start_private_display "$work"
for release in "${releases[@]}"; do
    check_release "$release"
    # The README promises both commands on the stable releases, and the package on 13 too.
    [ "$release" = testing ] || check_run_command "$release"
    [ "$release" != 13 ] || check_install 13
done

echo
printf '%s\n' "${summary[@]}"
exit "$failed"
