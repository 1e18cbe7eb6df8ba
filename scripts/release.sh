#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Makes the release of the last commit in dist/, as root on Debian 12:
#   tervanel-<version>.tar.gz                   the source: `git archive` of the commit
#   tervanel_<version>-<revision>.dsc, .debian.tar.xz (and the .orig.tar.gz link to the tarball)
#                                               Debian's source package
#   tervanel_<version>-<revision>_amd64.deb     built from it in a fresh Debian 12 root, with its
#   tervanel-dbgsym_...                         tests, and its debug symbols
#   tervanel-<version>-windows-x86_64.zip, ...-setup.exe   from scripts/build-windows.sh
#   SHA256SUMS                                  the checksums of all of these
# Every time inside comes from the commit (SOURCE_DATE_EPOCH), so two runs on clean clones of
# one commit give the same bytes (docs/building.md says which files and how to check).
#   --without-windows   leaves the Windows files out (a quicker check of the Debian ones)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib/debian-root.sh
source scripts/lib/debian-root.sh
# shellcheck source=scripts/lib/debian-package.sh
source scripts/lib/debian-package.sh

windows=1
[ "${1:-}" != --without-windows ] || windows=0
bash scripts/install-deps.sh releases

if [ -n "$(git status --porcelain)" ]; then
    echo "the working tree has changes; a release is made from a clean clone of its commit" >&2
    exit 1
fi
commit=$(git rev-parse HEAD)
version=$(tervanel_version "$commit")
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct "$commit")
export SOURCE_DATE_EPOCH

dist=dist
work=$(mktemp -d /var/tmp/tervanel-release.XXXXXX)
trap 'debian_root_remove "$work"' EXIT
trap 'exit 130' INT TERM
rm -rf "$dist"
mkdir -p "$dist"

echo "== tervanel $version, commit $commit ($(date -u -d "@$SOURCE_DATE_EPOCH" +%FT%TZ))"
started=$(date +%s)
source_package "$commit" "$dist"
package_in_root 12 "$work/root" "$dist" "$work/package.log"
# What records the build's own time and machine stays out of the release.
rm -f "$dist"/*.buildinfo "$dist"/*.changes
echo "== the source package and the .deb, in $(($(date +%s) - started)) s"

if [ "$windows" = 1 ]; then
    started=$(date +%s)
    bash scripts/build-windows.sh >"$work/windows.log" 2>&1 || {
        tail -40 "$work/windows.log"
        echo "the Windows build failed" >&2
        exit 1
    }
    cp "build/windows/tervanel-$version-windows-x86_64.zip" \
        "build/windows/tervanel-$version-windows-x86_64-setup.exe" "$dist/"
    echo "== the Windows zip and installer, in $(($(date +%s) - started)) s"
fi

mapfile -t files < <(cd "$dist" && find . -maxdepth 1 -type f -printf '%f\n' | LC_ALL=C sort)
(cd "$dist" && sha256sum "${files[@]}" >SHA256SUMS)
cat "$dist/SHA256SUMS"
