#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Two builds of the same sources, at different times and under umasks 022 and 002, packaged by
# cpack with one SOURCE_DATE_EPOCH, give the same zip, and the same installer where NSIS is
# installed: no build time and no umask reaches them.
#   reproducible_test.sh <the project's cmake folder>
set -euo pipefail

modules=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Packages the fixture with GENERATOR in a build of its own; prints the package's path.
package() {
    local generator=$1 umask=$2 time=$3 build=$work/$1-$2
    (
        umask "$umask"
        cmake -S "$(dirname "$0")" -B "$build" -DTERVANEL_CMAKE_DIR="$modules" \
            -DGENERATOR="$generator" >/dev/null
        touch -d "@$time" "$build/made.txt"
        cd "$build" && SOURCE_DATE_EPOCH=1700000000 cpack >/dev/null
    )
    find "$build" -maxdepth 1 -name 'archive_fixture-*' -type f
}

generators=(ZIP)
if command -v makensis >/dev/null; then generators+=(NSIS); fi
for generator in "${generators[@]}"; do
    first=$(package "$generator" 022 1000000000)
    second=$(package "$generator" 002 1100000000)
    if ! cmp "$first" "$second"; then
        echo "FAIL: the two packages made by $generator differ" >&2
        exit 1
    fi
    echo "$generator: the same package from both builds, $(sha256sum <"$first" | cut -d' ' -f1)"
done
