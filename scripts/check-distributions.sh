#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The README's test command on each Debian release a user may have, as a new user runs it: in a
# fresh minimal root of that release, on a clean clone of the last commit. On Debian 13 also the
# package built here, installed with apt into a root without the build dependencies, where the
# installed program must show its window. Prints one line for each release.
#
# Usage (as root): check-distributions.sh [12|13|testing|all]...   (default: all)
# The testing release changes from day to day: when its archive cannot be installed (debootstrap
# or apt fails to resolve or fetch), that is said in one line and the check goes on. Anything
# else that fails, on any release, fails the check.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib/debian-root.sh
source scripts/lib/debian-root.sh

releases=("$@")
[ ${#releases[@]} -gt 0 ] && [ "${releases[*]}" != all ] || releases=(12 13 testing)
for release in "${releases[@]}"; do debian_root_suite "$release" >/dev/null; done

bash scripts/install-deps.sh releases
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "note: the last commit is checked; uncommitted changes are not in it"
fi

work=$(mktemp -d /var/tmp/tervanel-releases.XXXXXX)
trap 'debian_root_remove "$work"' EXIT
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
    echo "== $name: making a fresh root"
    if ! debian_root_copy "$release" "$root" || ! git clone -q --no-hardlinks . "$root/root/tervanel"; then
        unavailable "$release" "$name" "no root could be made"
        return
    fi
    name="$name ($(code_name "$root"))"
    # What the test command installs, first on its own, so that an archive that cannot be
    # installed is told apart from a build or a test that fails.
    echo "== $name: installing what the tests need"
    if ! debian_root_run "$root" bash /root/tervanel/scripts/install-deps.sh >"$log" 2>&1; then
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

# The package as built here, from a clean clone of the last commit.
package_here() {
    local clone=$work/package
    git clone -q --no-hardlinks . "$clone"
    cmake -S "$clone" -B "$clone/build" -DCMAKE_BUILD_TYPE=Release -DTERVANEL_BUILD_TESTS=OFF >/dev/null
    cmake --build "$clone/build" -j2 >/dev/null
    (cd "$clone/build" && cpack >/dev/null)
    ls "$clone"/build/tervanel_*.deb
}

check_install() {
    local release=$1 root=$work/$1-install deb started
    local name="Debian $release"
    started=$(date +%s)
    echo "== $name: the package built here, installed with apt"
    deb=$(package_here)
    debian_root_copy "$release" "$root"
    name="$name ($(code_name "$root"))"
    cp "$deb" "$root/tmp/"
    if ! debian_root_run "$root" apt-get update -q >"$work/install.log" 2>&1 ||
        ! debian_root_run "$root" apt-get install -y -q "./tmp/$(basename "$deb")" xvfb xauth xdotool \
            >>"$work/install.log" 2>&1; then
        tail -20 "$work/install.log"
        say "$name: the package built here did not install with apt"
        failed=1
        return
    fi
    cat >"$root/tmp/window-shown.sh" <<'PROBE'
tervanel 2>/dev/null &
program=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --classname tervanel | head -1)
title=$([ -z "$window" ] || xdotool getwindowname "$window")
kill "$program"
[ -n "$window" ] && echo "$title"
PROBE
    local title
    if title=$(debian_root_run "$root" sh -c 'cd / && xvfb-run -a sh /tmp/window-shown.sh'); then
        say "$name: the package built here installs with apt and shows its window \"$title\" ($(($(date +%s) - started)) s)"
    else
        say "$name: the package built here installed, but its window never appeared"
        failed=1
    fi
    debian_root_remove "$root"
}

for release in "${releases[@]}"; do
    check_release "$release"
    [ "$release" != 13 ] || check_install 13
done

echo
printf '%s\n' "${summary[@]}"
exit "$failed"
