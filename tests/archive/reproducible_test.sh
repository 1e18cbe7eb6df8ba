#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Two builds of the same sources, at different times and under umasks 022 and 002, packaged by
# cpack with one SOURCE_DATE_EPOCH, give the same zip: no build time and no umask reaches it.
#   reproducible_test.sh <the project's cmake folder>
set -euo pipefail

modules=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

package() {
    (
        umask "$1"
        cmake -S "$(dirname "$0")" -B "$work/$1" -DTERVANEL_CMAKE_DIR="$modules" >/dev/null
        touch -d "@$2" "$work/$1/made.txt"
        cd "$work/$1" && SOURCE_DATE_EPOCH=1700000000 cpack -G ZIP >/dev/null
    )
    ls "$work/$1"/*.zip
}
first=$(package 022 1000000000)
second=$(package 002 1100000000)
if ! cmp "$first" "$second"; then
    zipinfo -l "$first" >&2
    zipinfo -l "$second" >&2
    echo "FAIL: the two zips differ" >&2
    exit 1
fi
echo "the same zip from both builds: $(sha256sum <"$first" | cut -d' ' -f1)"
