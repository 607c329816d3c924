#!/usr/bin/env bash
# Installs the Debian packages that the given set needs (play, test or arm), or, when not run
# as root, prints the one apt-get line that would and stops. Sourced by play.sh, test.sh and
# test-arm.sh.

quadrille_packages() {
    case "$1" in
    play) echo "cmake g++ make pkg-config libsdl1.2-dev libpng-dev libsdl1.2-compat x11-utils" ;;
    test) echo "cmake g++ make pkg-config libsdl1.2-dev libpng-dev libgtest-dev libbenchmark-dev clang-format clang libclang-rt-14-dev xvfb xdotool x11-apps x11-utils imagemagick strace python3 libsdl1.2-compat dpkg-dev lintian desktop-file-utils appstream man-db" ;;
    # The ARM libraries come from Debian's armel packages, unpacked by arm-sysroot.sh.
    arm) echo "cmake make pkg-config g++-arm-linux-gnueabi qemu-user-static debian-archive-keyring xvfb xdotool x11-apps x11-utils imagemagick strace python3" ;;
    esac
}

quadrille_install() {
    local missing=()
    local pkg
    for pkg in $(quadrille_packages "$1"); do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Quadrille needs these packages first; as root, run:" >&2
        echo "apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}
