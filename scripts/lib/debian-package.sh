# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
#
# Tervanel's release sources and its Debian package, made from a commit of this repository.
# Sourced by bash scripts (with scripts/lib/debian-root.sh), run as root from the repository.
#
#   tervanel_version COMMIT                   the version project() gives at COMMIT
#   source_tarball COMMIT DIR                 DIR/tervanel-<version>.tar.gz: `git archive`
#   source_package COMMIT DIR                 that, and the Debian source package beside it
#   package_in_root RELEASE ROOT DIR LOG      the .deb files built from DIR's source package in a
#                                             fresh root of RELEASE with only its Build-Depends

tervanel_version() {
    git show "$1:CMakeLists.txt" | sed -n 's/^project(tervanel VERSION \([0-9.]*\).*/\1/p'
}

# The tarball holds what `git archive` gives (debian/ is export-ignored), each file with the
# commit's time.
source_tarball() {
    local commit=$1 dir=$2 version
    version=$(tervanel_version "$commit")
    mkdir -p "$dir"
    git -c tar.umask=0022 archive --format=tar --prefix="tervanel-$version/" "$commit" |
        gzip -9n >"$dir/tervanel-$version.tar.gz"
}

# The tarball is the package's upstream source as it is; debian/ comes from the same commit.
# Times inside come from the commit, modes from git alone.
source_package() {
    local commit=$1 dir=$2 version tree epoch status=0
    version=$(tervanel_version "$commit")
    epoch=$(git log -1 --format=%ct "$commit")
    source_tarball "$commit" "$dir"
    dir=$(realpath "$dir")
    ln -sf "tervanel-$version.tar.gz" "$dir/tervanel_$version.orig.tar.gz"
    tree=$(mktemp -d)
    tar -xzf "$dir/tervanel-$version.tar.gz" -C "$tree"
    ln -s "$(realpath "$dir/tervanel-$version.tar.gz")" "$tree/tervanel_$version.orig.tar.gz"
    # A tree, not the commit, is archived here, so the export-ignore does not apply; nor does
    # the commit's time, which is given to the files after.
    git -c tar.umask=0022 archive --format=tar --prefix=debian/ "$commit:debian" |
        tar -x -C "$tree/tervanel-$version"
    find "$tree/tervanel-$version/debian" -exec touch -h -d "@$epoch" {} +
    (
        cd "$tree" &&
            SOURCE_DATE_EPOCH=$epoch dpkg-source --build "tervanel-$version" >/dev/null &&
            mv tervanel_*.dsc tervanel_*.debian.tar.xz "$dir/"
    ) || status=$?
    rm -rf "$tree"
    return $status
}

# Builds the binary packages from the source package in DIR, in ROOT, a fresh copy of RELEASE's
# root, where only build-essential, dpkg-dev and the Build-Depends are installed; the tests run
# as part of the build unless DEB_BUILD_OPTIONS says nocheck (and DEB_BUILD_PROFILES nocheck
# leaves out what only they need). Leaves the .deb and .ddeb files (and the .buildinfo,
# .changes) in DIR; the build's output goes to LOG, and its tail is printed on failure. Fails
# with 2 when the root or its packages could not be had, 1 when the build fails. The build is
# done in the same folder every time, so that two builds of the same source give the same bytes.
package_in_root() {
    local release=$1 root=$2 dir=$3 log=$4 dsc
    dsc=$(basename "$(ls "$dir"/tervanel_*.dsc)")
    debian_root_copy "$release" "$root" || return 2
    mkdir -p "$root/build"
    cp -L "$dir"/tervanel_*.orig.tar.gz "$dir"/tervanel_*.debian.tar.xz "$dir/$dsc" "$root/build/"
    debian_root_install "$root" "$log" build-essential dpkg-dev || return 2
    if ! debian_root_apt "$root" env DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-}" \
        DEB_BUILD_PROFILES="${DEB_BUILD_PROFILES:-}" \
        apt-get build-dep -y -q --no-install-recommends "/build/$dsc" >>"$log" 2>&1; then
        tail -20 "$log" >&2
        echo "apt could not install the Build-Depends of $dsc" >&2
        return 2
    fi
    if ! debian_root_run "$root" env DEB_BUILD_OPTIONS="parallel=2 ${DEB_BUILD_OPTIONS:-}" \
        DEB_BUILD_PROFILES="${DEB_BUILD_PROFILES:-}" \
        sh -c "cd /build && dpkg-source -x $dsc source && cd source && dpkg-buildpackage -us -uc -b" \
        >>"$log" 2>&1; then
        tail -60 "$log" >&2
        echo "dpkg-buildpackage failed in a fresh root of Debian $release" >&2
        return 1
    fi
    cp "$root"/build/*.*deb "$root"/build/*.buildinfo "$root"/build/*.changes "$dir/"
}

# The package of the last commit in DIR (build/package), made there from a fresh Debian 12
# root unless DIR already holds that commit's: every check of one run uses the one .deb.
# Builds in ROOT, which the caller removes.
package_of_last_commit() {
    local dir=$1 root=$2 commit
    commit=$(git rev-parse HEAD)
    if [ "$(cat "$dir/commit" 2>/dev/null)" = "$commit" ] && ls "$dir"/tervanel_*.deb >/dev/null 2>&1; then
        return
    fi
    rm -rf "$dir"
    mkdir -p "$dir"
    source_package "$commit" "$dir"
    package_in_root 12 "$root" "$dir" "$dir/build.log" || return 1
    echo "$commit" >"$dir/commit"
}
