#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Licensing, desktop integration and the Debian package, checked as a distribution's reviewer
# would: `reuse lint`; a packager's own hardening flags seen to win over ours; the source package
# of the last commit built with dpkg-buildpackage in a fresh Debian 12 root holding only its
# Build-Depends, its tests run; the launcher and metainfo validated; the source and binary
# packages checked by lintian --pedantic, the installed binary by hardening-check; then the
# package installed with apt into another fresh root, where the program is started until its
# window shows with its launcher's class, and its autopkgtest run. The source package, the .deb
# and its dbgsym are left in build/package, where the other checks of the run take them from.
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

work=$(mktemp -d /var/tmp/tervanel-package.XXXXXX)
trap 'end_private_display; debian_root_remove "$work"' EXIT
trap 'exit 130' INT TERM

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

# The one package of this run, built with its tests from the last commit.
package=build/package
rm -rf "$package"
started=$(date +%s)
package_of_last_commit "$package" "$work/build-root"
debian_root_remove "$work/build-root"
echo "the source package built in a fresh Debian 12 root, its tests passed, in $(($(date +%s) - started)) s"
grep -E '^[0-9]+% tests passed' "$package/build.log"
deb=$(ls "$package"/tervanel_*_amd64.deb)
ls "$package"/tervanel-dbgsym_*_amd64.*deb
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb" >"$work/contents"
grep -q './usr/bin/tervanel$' "$work/contents"
# The package's own changelog and copyright, once: upstream installs none into its doc folder.
docs=$(grep -o '/usr/share/doc/tervanel/[^ ]\+$' "$work/contents" | sort | tr '\n' ' ')
if [ "$docs" != "/usr/share/doc/tervanel/changelog.Debian.gz /usr/share/doc/tervanel/copyright " ]; then
    echo "the package's doc folder holds: $docs" >&2
    exit 1
fi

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
# Every tag counts, down to the pedantic ones; an override in debian/ says why it is there.
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$package"/tervanel_*_amd64.changes
# The source package follows the policy of Debian testing, whose lintian checks it with every
# tag counted (scripts/check-distributions.sh testing). Debian 12's lintian is older: it knows
# neither that policy's version nor the tags of the overrides, so it is told so, and what it
# then finds as information (the overrides it does not use) is shown but does not fail.
lintian --pedantic --display-info --fail-on error,warning \
    --suppress-tags newer-standards-version,alien-tag "$package"/tervanel_*.dsc

# A window that never opens is reported with the program's last words.
start_private_display "$work"
if window_shown "$work/no-window.log" 5 env -u DISPLAY "$work/stage/usr/bin/tervanel" 2>"$work/no-window.err" ||
    ! grep -q 'needs a graphical session' "$work/no-window.err"; then
    cat "$work/no-window.err"
    echo "a window that never opened was not reported with its log" >&2
    exit 1
fi

# Installed with apt into a fresh root, the program shows its window, of its launcher's class.
root=$work/root
debian_root_copy 12 "$root"
cp "$deb" "$root/tmp/"
debian_root_install "$root" "$work/install.log" "./tmp/$(basename "$deb")"
class=$(sed -n 's/^StartupWMClass=//p' "$root"/usr/share/applications/org.tervanel.Tervanel.desktop)
title=$(window_shown "$work/window.log" 60 --class "$class" \
    debian_root_run "$root" env DISPLAY="$DISPLAY" tervanel)
echo "the installed program shows its window \"$title\", of class $class"

# The package's own test of the installed program, as Debian's CI runs it.
mkdir -p "$root/build"
cp -L "$package"/tervanel_*.dsc "$package"/tervanel_*.orig.tar.gz "$package"/tervanel_*.debian.tar.xz \
    "$deb" "$root/build/"
debian_root_install "$root" "$work/install.log" autopkgtest dpkg-dev
debian_root_apt "$root" sh -c "cd /build && autopkgtest $(basename "$deb") tervanel_*.dsc -- null" \
    >"$work/autopkgtest.log" 2>&1 || { tail -40 "$work/autopkgtest.log"; exit 1; }
awk '/@@@@@@@@@@@@@@@@@@@@ summary/ { on = 1 } on && /^autopkgtest \[/ && !/summary/ { exit } on' \
    "$work/autopkgtest.log"
