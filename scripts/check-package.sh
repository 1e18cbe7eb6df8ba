#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Licensing, desktop integration and the Debian package, checked as a distribution's reviewer
# would: `reuse lint`; a packager's own hardening flags seen to win over ours; the last commit
# packaged twice, from two clones in different folders, under umasks 022 and 002 and at
# different times, and the two .deb files compared byte for byte (diffoscope says where they
# differ); the launcher and metainfo validated; the package checked by lintian and its
# installed binary by hardening-check; then installed with apt into a clean Debian root made
# by debootstrap, where the program is started under Xvfb until its window is mapped and
# matched to its launcher. The package is left in build/package.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
root="$work/root"
cleanup() {
    mountpoint -q "$root/proc" 2>/dev/null && umount "$root/proc"
    rm -rf "$work"
}
trap cleanup EXIT

reuse lint

if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "note: the package is built from the last commit; uncommitted changes are not in it"
fi

# A packager's own flag of a kind wins: ours of that kind is then left out of the build.
packager_flags_win() {
    local build=$work/packager
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTERVANEL_BUILD_TESTS=OFF \
        -DCMAKE_CXX_FLAGS="-fno-stack-protector -D_FORTIFY_SOURCE=1" \
        -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,lazy" >/dev/null
    if grep -E -- '-fstack-protector-strong|_FORTIFY_SOURCE=2' "$build/compile_commands.json" ||
        grep -F -- '-z,now' "$build/window/CMakeFiles/tervanel.dir/link.txt" ||
        ! grep -q -- '-fstack-clash-protection' "$build/compile_commands.json"; then
        echo "a packager's hardening flags did not win over the build's own" >&2
        return 1
    fi
    echo "a packager's hardening flags win over the build's own"
}
packager_flags_win

# Every one of our own files is compiled with exactly one _FORTIFY_SOURCE: ours, or in its
# place the packager's from CMAKE_CXX_FLAGS (or CXXFLAGS, which fills it). CMake hands CPPFLAGS
# to no compiler, so a definition there must leave ours in place. Read from the compile
# commands, which are what the build runs; files from outside the source and build folders
# (GoogleTest's, in a cross build) are not ours.
fortify_once() {
    local expected=$1 build=$work/fortify
    rm -rf "$build"
    env -u CPPFLAGS -u CXXFLAGS ${2:+"CPPFLAGS=$2"} ${3:+"CXXFLAGS=$3"} \
        cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release ${4:+"-DCMAKE_CXX_FLAGS=$4"} >/dev/null
    python3 - "$build" "$expected" "CPPFLAGS='$2' CXXFLAGS='$3' CMAKE_CXX_FLAGS='$4'" <<'CHECK'
import json, os, re, shlex, subprocess, sys

build, expected, given = sys.argv[1:]
source = os.getcwd()
ours = [entry for entry in json.load(open(os.path.join(build, "compile_commands.json")))
        if any(os.path.commonpath([entry["file"], folder]) == folder for folder in (source, build))]
wrong = []
for entry in ours:
    words = entry.get("arguments") or shlex.split(entry["command"])
    defines = [word for word in words if re.match(r"-D_FORTIFY_SOURCE\b", word)]
    if defines != ["-D_FORTIFY_SOURCE=" + expected]:
        wrong.append("%s: %s" % (os.path.relpath(entry["file"], source), defines or "none"))
compiled = {os.path.relpath(entry["file"], source) for entry in ours}
# The Windows-only client in tests/windows is built for Windows alone, never here.
tracked = subprocess.run(["git", "ls-files", "runtime/*.cpp", "calc/*.cpp", "window/*.cpp",
                          "tests/*.cpp", ":(exclude)tests/windows"],
                         capture_output=True, text=True, check=True).stdout.split()
missing = sorted(set(tracked) - compiled)
if wrong or missing:
    print("with %s, expected one -D_FORTIFY_SOURCE=%s:" % (given, expected), file=sys.stderr)
    print("\n".join(wrong + ["%s: not compiled" % name for name in missing]), file=sys.stderr)
    sys.exit(1)
print("%s: each of our %d files gets one _FORTIFY_SOURCE, =%s"
      % (given, len(ours), expected))
CHECK
}
#            expected  CPPFLAGS               CXXFLAGS               CMAKE_CXX_FLAGS
fortify_once 2         ""                     ""                     ""
fortify_once 2         -D_FORTIFY_SOURCE=3    ""                     ""
fortify_once 3         ""                     -D_FORTIFY_SOURCE=3    ""
fortify_once 3         ""                     ""                     -D_FORTIFY_SOURCE=3
fortify_once 3         -D_FORTIFY_SOURCE=3    -D_FORTIFY_SOURCE=3    ""

# Packages the last commit from a fresh clone in the given folder, under the given umask.
package_clone() {
    local clone=$1
    (
        umask "$2"
        git clone -q --no-hardlinks . "$clone"
        cmake -S "$clone" -B "$clone/build" -DCMAKE_BUILD_TYPE=Release -DTERVANEL_BUILD_TESTS=OFF \
            -DTERVANEL_WERROR=ON
        cmake --build "$clone/build" -j2
        cd "$clone/build" && cpack
    )
}

package_clone "$work/first/tervanel" 022
package_clone "$work/second build/elsewhere" 002
first=$(ls "$work"/first/tervanel/build/tervanel_*.deb)
second=$(ls "$work"/second\ build/elsewhere/build/tervanel_*.deb)
sha256sum "$first" "$second"
if ! cmp "$first" "$second"; then
    diffoscope "$first" "$second" || true
    echo "two builds of the same commit gave different packages" >&2
    exit 1
fi
echo "two builds of the same commit gave byte-identical packages"

mkdir -p build/package
deb=build/package/$(basename "$first")
cp "$first" "$deb"
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb" >"$work/contents"
grep -q './usr/bin/tervanel$' "$work/contents"

dpkg-deb -x "$deb" "$work/stage"
desktop-file-validate "$work"/stage/usr/share/applications/*.desktop
appstreamcli validate --pedantic --no-net "$work"/stage/usr/share/metainfo/*.metainfo.xml
# Debian 12's C start files (crt1.o) carry no control-flow marking, so the linker drops the
# program's own; its code is built with -fcf-protection all the same.
hardening-check --nocfprotection "$work/stage/usr/bin/tervanel"
if readelf -d "$work/stage/usr/bin/tervanel" | grep -E 'RPATH|RUNPATH'; then
    echo "the installed program carries a library search path" >&2
    exit 1
fi
lintian --pedantic --fail-on warning --display-info "$deb"

mirror=http://deb.debian.org/debian
if ! debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1; then
    tail -5 "$work/debootstrap.log"
    echo "no clean Debian root could be made here to install the package in" >&2
    exit 1
fi
mount -t proc proc "$root/proc"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
chroot "$root" apt-get update -q
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "/tmp/$(basename "$deb")" xvfb xauth x11-utils

cat >"$root/tmp/window-mapped.sh" <<'PROBE'
# Starts the installed program, waits up to ten seconds for a window of its process to be
# viewable, and checks that the window names the class its launcher expects.
launcher_class=$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/org.tervanel.Tervanel.desktop)
tervanel &
program=$!
viewable_window_of_program() {
    for window in $(xwininfo -root -children | awk '$1 ~ /^0x/ { print $1 }'); do
        if xprop -id "$window" _NET_WM_PID | grep -q " = $program\$" &&
            xwininfo -id "$window" | grep -q 'IsViewable'; then
            echo "$window"
            return
        fi
    done
}
for _ in $(seq 50); do
    window=$(viewable_window_of_program)
    if [ -n "$window" ]; then
        echo "the installed program's window is mapped"
        class=$(xprop -id "$window" WM_CLASS)
        kill "$program"
        echo "$class"
        case $class in
        *"\"$launcher_class\""*) echo "its class matches the launcher's StartupWMClass" ;;
        *) echo "its class does not match the launcher's StartupWMClass=$launcher_class" >&2; exit 1 ;;
        esac
        exit 0
    fi
    sleep 0.2
done
kill "$program"
echo "the installed program's window never appeared" >&2
exit 1
PROBE
chroot "$root" xvfb-run -a sh /tmp/window-mapped.sh
