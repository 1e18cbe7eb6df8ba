# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
#
# Which Qt a delivered folder carries, and whether it says so. Sourced by the zip's and the
# installer's tests:
#   check_carried_qt <folder>
# Qt6Core.dll's own version (its version resource) must be 6.8 or later, and LICENSES\README.txt
# beside it must name that version, the Debian source revision it was built from (whose
# upstream part is that version) and where that source is kept. Prints what it found; on a
# fault says what and returns 1.
check_carried_qt() {
    local folder=$1 version note revision
    version=$(strings -el "$folder/Qt6Core.dll" | sed -n '/^ProductVersion$/{n;p;q}')
    version=${version%.0}
    case $version in
    6.[0-7].* | [0-5].* | "")
        echo "FAIL: Qt6Core.dll is Qt '$version', not 6.8 or later" >&2
        return 1
        ;;
    esac
    note=$folder/LICENSES/README.txt
    revision=$(sed -n 's/.*qt6-base source package, version \([^,]*\),.*/\1/p' "$note")
    if ! grep -q "^    Qt $version, " "$note" || [[ $revision != "$version+"* ]] ||
        ! grep -qF "https://snapshot.debian.org/package/qt6-base/${revision//+/%2B}/" "$note"; then
        echo "FAIL: LICENSES\\README.txt does not name Qt $version, the Debian source revision" \
            "it was built from and where that is ('$revision'):" >&2
        grep -A12 '^Qt6Core.dll' "$note" >&2
        return 1
    fi
    echo "it carries Qt $version, built from Debian's qt6-base $revision, and says so"
}
