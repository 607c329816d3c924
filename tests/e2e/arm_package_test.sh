#!/usr/bin/env bash
# A Debian package for ARM (arm64 or armhf) as a player on that architecture gets it: its
# fields, lintian, and the game started by its launcher on a stand-in Debian 12 system of that
# architecture. The package is unpacked with dpkg -x into ROOT, a Debian 12 system made of the
# packages its Depends bring in, with bash, coreutils, sed, grep and x11-utils for the launcher
# (tools/arm-sysroot.sh makes it; see tools/test-release.sh). The launcher runs in ROOT
# (chroot), every ARM program of it through qemu, registered with the kernel's binfmt_misc for
# this run (root only) and unregistered at the end, even on failure. The game's window shows in
# an Xvfb of 1280 x 1024 on this machine.
#
#   arm_package_test.sh DEB ROOT OUT-DIR
#
# Checks: the package's name, version, architecture and Depends; the program built for the
# architecture; lintian --pedantic as for the amd64 package (no tag but executable-in-usr-lib,
# none of the hardening tags); the window at 3 x, an exact 3 x copy of the title; Down moving
# the marker; REBOOT ending the game and the launcher with status 0. Writes the lintian report
# and screenshots of failed checks into OUT-DIR. Prints PASS or FAIL for each check; exits 1
# when any failed.
set -u

if [ $# -ne 3 ]; then
    echo "usage: $0 DEB ROOT OUT-DIR" >&2
    exit 2
fi
deb=$(realpath "$1")
root=$(realpath "$2")
out=$(realpath -m "$3")
work=$(mktemp -d)
# shellcheck source=desktop_lib.sh
. "$(dirname "$0")/desktop_lib.sh"
mkdir -p "$out"
rm -f "$out"/*.png "$out/lintian.txt"

arch=$(dpkg-deb -f "$deb" Architecture)
version=$(dpkg-deb -f "$deb" Version)
case $arch in
arm64) machine=AArch64 abi='' ;;
armhf) machine=ARM abi='hard-float ABI' ;;
*)
    echo "FAIL: $(basename "$deb") is for $arch, not arm64 or armhf"
    exit 1
    ;;
esac
launcherPid=

# shellcheck disable=SC2317 # the EXIT trap calls it
cleanUp() {
    killProcess "$launcherPid"
    cleanUpDesktop
    unregisterQemu
    rm -rf "$work"
}
trap cleanUp EXIT
trap 'exit 3' INT TERM HUP

# --- Control fields: field | what its value must be (a shell pattern). -------------------------
while IFS='|' read -r -u 3 field pattern; do
    value=$(dpkg-deb -f "$deb" "$field")
    # shellcheck disable=SC2053 # the pattern is meant to match as a pattern
    if [[ $value == $pattern ]]; then
        pass "field $field: $value"
    else
        fail "field $field is '$value', expected $pattern"
    fi
done 3<<EOF
Package|quadrille
Version|[0-9]*.[0-9]*
Section|games
Depends|*libsdl1.2-compat*
Depends|*libsdl1.2debian*
Depends|*libc6 (>= *)*
EOF
if [ "$(basename "$deb")" = "quadrille_${version}_$arch.deb" ]; then
    pass "named quadrille_${version}_$arch.deb"
else
    fail "named $(basename "$deb"), not quadrille_${version}_$arch.deb"
fi

# --- lintian --pedantic, as for the amd64 package (tests/e2e/package_test.sh). -----------------
lintianStatus=0
lintian --pedantic --display-info --display-experimental --info "$deb" >"$out/lintian.txt" 2>&1 ||
    lintianStatus=$?
others=$(lintianTags "$out/lintian.txt" | grep -vE '^X: quadrille: executable-in-usr-lib ' || true)
if [ "$lintianStatus" -eq 0 ] && [ -z "$others" ]; then
    pass "lintian --pedantic -I -E: no tag but executable-in-usr-lib"
else
    fail "lintian --pedantic -I -E: status $lintianStatus, tags other than executable-in-usr-lib:"
    sed 's/^/    /' <<<"$others"
fi

# --- Unpacked into the stand-in system. ---------------------------------------------------------
if [ ! -x "$root/bin/bash" ] || [ ! -e "$root/usr/lib/$(dpkg-architecture -a "$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)/sdl12-compat/libSDL-1.2.so.0" ]; then
    fail "$root is no $arch system with bash and libsdl1.2-compat (tools/arm-sysroot.sh)"
    finish
fi
dpkg -x "$deb" "$root"
program=$root/usr/lib/games/quadrille/quadrille
header=$(readelf -h "$program" 2>/dev/null)
if grep -q "Machine: *$machine\$" <<<"$header" && { [ -z "$abi" ] || grep -q "$abi" <<<"$header"; }; then
    pass "the program is built for $arch ($machine${abi:+, $abi})"
else
    fail "the program is not built for $arch: $(grep -E 'Machine|Flags' <<<"$header" | tr -s ' ' | tr '\n' ' ')"
fi
# What the launcher writes to or reads from that a bare unpacked system lacks.
mkdir -p "$root/dev" "$root/tmp" "$root/proc"
[ -e "$root/dev/null" ] || mknod -m 666 "$root/dev/null" c 1 3
chmod 1777 "$root/tmp"

# --- The game, started by its launcher in the stand-in system. ----------------------------------
if [ "$(id -u)" -ne 0 ]; then
    fail "the package's run needs root, to register qemu with binfmt_misc and to chroot"
    finish
fi
registerQemu "$arch" "quadrille-package-$arch" || finish

if ! startX 1280x1024; then
    fail "Xvfb did not start"
    finish
fi
# The X server's socket is reached through its abstract name, which the chroot shares. The
# system's /proc is mounted in a mount namespace of the game's own, which goes with it.
env -i DISPLAY="$display" HOME=/tmp PATH=/usr/local/bin:/usr/bin:/bin:/usr/games:/usr/sbin:/sbin \
    unshare --mount --propagation private sh -c \
    'mount -t proc proc "$1/proc" && exec chroot "$1" /usr/games/quadrille' sh "$root" \
    </dev/null >"$work/game.out" 2>&1 &
launcherPid=$!
if ! findWindow "$launcherPid"; then
    fail "the game opened no window within 10 s"
    sed 's/^/    /' "$work/game.out"
    finish
fi
if waitForWindowSize 960x720 "$launcherPid"; then
    pass "window: 960x720, the launcher's 3 x on 1280 x 1024"
else
    fail "window: ${size:-gone}, not 960x720"
fi

# The window's picture, unscaled from 3 x, is the title with the marker on entry $1 (0 SMALL ..
# 3 REBOOT); waits up to $2 tenths of a second for it. Leaves the checkers' words in $verdict.
titleShows() {
    for _ in $(seq "$2"); do
        currentWindow
        if [ -n "$window" ] && shootWindow &&
            verdict=$(python3 "$e2eDir/unscale_shot.py" "$work/shot.ppm" 3 "$work/frame.ppm") &&
            verdict="$verdict; $(python3 "$e2eDir/screen_check.py" "$e2eDir/../../src/assets" \
                "$work/frame.ppm" "title:$1")"; then
            return 0
        fi
        ended "$launcherPid" && return 1
        sleep 0.1
    done
    return 1
}

# Taps key $1 until the title shows the marker on entry $2, at most four times: under the
# emulator a pass of the game's loop can outlast a tap, and a press and release seen at once
# take no step.
tapUntil() {
    for _ in 1 2 3 4; do
        key windowfocus --sync "$window" 2>/dev/null
        key keydown "$1" sleep 0.06 keyup "$1"
        titleShows "$2" 30 && return 0
    done
    return 1
}

if titleShows 0 200; then
    pass "the exact title at 3 x ($verdict)"
else
    fail "the title at 3 x: ${verdict:-no screenshot}"
    convert "$work/shot.ppm" "$out/$arch-title.png" 2>/dev/null
fi
if tapUntil Down 1; then
    pass "Down moves the marker to NORMAL"
else
    fail "Down did not move the marker to NORMAL"
    convert "$work/shot.ppm" "$out/$arch-down.png" 2>/dev/null
fi
tapUntil Down 2 && tapUntil Down 3 || {
    fail "the marker did not reach REBOOT"
    convert "$work/shot.ppm" "$out/$arch-reboot.png" 2>/dev/null
}
# Space on REBOOT; again while the title still shows it (a press the emulated game missed).
for _ in 1 2 3; do
    key keydown space sleep 0.06 keyup space
    for _ in $(seq 40); do
        ended "$launcherPid" && break 2
        sleep 0.1
    done
    titleShows 3 5 || break
done
if ended "$launcherPid"; then
    status=0
    wait "$launcherPid" 2>/dev/null || status=$?
    if [ "$status" -eq 0 ]; then
        pass "REBOOT ends the game and the launcher with status 0"
    else
        fail "the launcher ended with status $status"
        sed 's/^/    /' "$work/game.out"
    fi
else
    fail "the game still runs 12 s after REBOOT"
fi
launcherPid=
finish
