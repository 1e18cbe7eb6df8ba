# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
#
# Minimal Debian roots of the releases Tervanel is built on, for checks run as on a fresh
# machine. Sourced by bash scripts, run as root. A release's pristine root (debootstrap's
# minbase) is cached outside the tree, in a folder keyed by the recipe, and made only when that
# folder is missing; each check works in a copy of it, so what it installs never reaches the
# cache. Only the packages apt downloads are kept between checks, beside the pristine root.
#
#   debian_root_copy 13 "$work/root"       a fresh copy, its file systems mounted
#   debian_root_run "$work/root" COMMAND...  COMMAND inside it, as root, in a clean environment
#   debian_root_apt "$work/root" COMMAND...  the same, while no other root of the release uses
#                                           the download cache (for what runs apt)
#   debian_root_install "$work/root" LOG PACKAGE...   apt-get install, the log's tail on failure
#   debian_root_remove "$work"              unmounts all below, then removes (call it from a trap)

debian_root_mirror=http://deb.debian.org/debian
debian_root_mounts=()

# The suite debootstrap fetches for a release, and the script that knows how: Debian 12's
# debootstrap has no script for the testing release's code name, so it makes it as sid.
debian_root_suite() {
    case $1 in
    12) echo bookworm ;;
    13) echo trixie ;;
    testing) echo testing ;;
    *) echo "unknown Debian release: $1 (12, 13 or testing)" >&2; return 1 ;;
    esac
}
debian_root_script() {
    case $1 in
    testing) echo /usr/share/debootstrap/scripts/sid ;;
    *) debian_root_suite "$1" ;;
    esac
}

debian_root_cache_dir() {
    local key
    key=$(printf '%s\n' "$(debian_root_suite "$1")" "$(basename "$(debian_root_script "$1")")" \
        minbase "$debian_root_mirror" no-valid-until-on-testing | sha256sum | cut -c1-12)
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/tervanel/debian-$1-$key"
}

# Prints the folder of the release's pristine root, making it first when it is missing.
debian_root_pristine() {
    local release=$1 dir
    dir=$(debian_root_cache_dir "$release")
    if [ ! -f "$dir/.complete" ]; then
        rm -rf "$dir/root"
        mkdir -p "$dir/archives/partial"
        if ! debootstrap --variant=minbase "$(debian_root_suite "$release")" "$dir/root" \
            "$debian_root_mirror" "$(debian_root_script "$release")" >"$dir/debootstrap.log" 2>&1; then
            tail -5 "$dir/debootstrap.log" >&2
            return 1
        fi
        # The testing archive's Release file may be past its Valid-Until date: this root alone
        # accepts it.
        if [ "$release" = testing ]; then
            echo 'Acquire::Check-Valid-Until "false";' >"$dir/root/etc/apt/apt.conf.d/99tervanel-valid-until"
        fi
        rm -f "$dir"/root/var/cache/apt/archives/*.deb
        touch "$dir/.complete"
    fi
    echo "$dir"
}

debian_root_mount() {
    mount "$@"
    debian_root_mounts+=("${!#}")
}

# Copies the release's pristine root to DEST and mounts what programs there need. Not to be
# called in a subshell: the mounts are remembered for debian_root_remove.
debian_root_copy() {
    local release=$1 dest=$2 pristine
    pristine=$(debian_root_pristine "$release") || return 1
    mkdir -p "$dest"
    cp -a "$pristine/root/." "$dest/"
    cp /etc/resolv.conf "$dest/etc/resolv.conf"
    debian_root_mount -t proc proc "$dest/proc"
    debian_root_mount -t sysfs sysfs "$dest/sys"
    debian_root_mount --bind /dev "$dest/dev"
    debian_root_mount -t devpts -o newinstance,ptmxmode=0666 devpts "$dest/dev/pts"
    debian_root_mount -t tmpfs tmpfs "$dest/dev/shm"
    debian_root_mount --bind "$pristine/archives" "$dest/var/cache/apt/archives"
}

# Unmounts, innermost first, what was mounted below DIR (a lazy unmount where a process still
# holds one), then removes DIR; refuses to remove it while anything stays mounted there, since
# the host's /dev is one of the mounts.
debian_root_remove() {
    local dir i point link pid
    dir=$(realpath -m "$1")
    # What still runs in a root below DIR (a check cut short) would hold its mounts.
    for link in /proc/[0-9]*/root; do
        case $(readlink "$link" 2>/dev/null) in
        "$dir" | "$dir"/*)
            pid=${link#/proc/}
            kill -KILL "${pid%/root}" 2>/dev/null || true
            ;;
        esac
    done
    for ((i = ${#debian_root_mounts[@]} - 1; i >= 0; i--)); do
        point=${debian_root_mounts[i]}
        if mountpoint -q "$point"; then umount "$point" 2>/dev/null || umount -l "$point"; fi
    done
    debian_root_mounts=()
    if findmnt -rn -o TARGET | grep -q "^$dir/"; then
        echo "still mounted below $dir; left in place:" >&2
        findmnt -rn -o TARGET | grep "^$dir/" >&2
        return 1
    fi
    rm -rf "$dir"
}

debian_root_run() {
    local root=$1
    shift
    chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
        "$@"
}

# Runs COMMAND in ROOT as debian_root_run does, once no other root of the release, of this or
# another check, is using the download cache they share: apt locks it and fails at once when
# another apt holds it.
debian_root_apt() {
    local root=$1
    shift
    (flock 9 && debian_root_run "$root" "$@") 9>"$root/var/cache/apt/archives/.tervanel-lock"
}

# Installs PACKAGE... (names or .deb files inside the root) with apt into ROOT, without the
# recommended ones, its output in LOG; on failure prints the log's tail and fails.
#   debian_root_install "$work/root" "$work/install.log" xvfb ./tmp/tervanel_1.2-1_amd64.deb
debian_root_install() {
    local root=$1 log=$2
    shift 2
    if ! debian_root_apt "$root" apt-get update -q >>"$log" 2>&1 ||
        ! debian_root_apt "$root" apt-get install -y -q --no-install-recommends "$@" >>"$log" 2>&1; then
        tail -20 "$log" >&2
        echo "apt could not install in $root: $*" >&2
        return 1
    fi
}
