#!/usr/bin/env bash
# Installs the Debian packages that the given set needs (play, test, arm, handheld or web), or,
# when not run as root, prints the one apt-get line that would and stops; and configures the test
# build the same way for every script that uses it. Sourced by play.sh, test.sh, test-arm.sh,
# test-handheld.sh, test-web.sh, docs-pictures.sh, release.sh and test-release.sh.

quadrille_packages() {
    case "$1" in
    play) echo "cmake g++ make pkg-config libsdl1.2-dev libpng-dev libsdl1.2-compat x11-utils dpkg-dev" ;;
    test) echo "cmake g++ make pkg-config libsdl1.2-dev libpng-dev libgtest-dev libbenchmark-dev clang-format clang libclang-rt-14-dev xvfb xdotool x11-apps x11-utils imagemagick strace python3 libsdl1.2-compat openbox wmctrl dpkg-dev lintian desktop-file-utils appstream man-db" ;;
    # The ARM libraries come from Debian's armel packages, unpacked by arm-sysroot.sh.
    arm) echo "cmake make pkg-config g++-arm-linux-gnueabi qemu-user-static debian-archive-keyring xvfb xdotool x11-apps x11-utils imagemagick strace python3" ;;
    # The handhelds' libraries come from Debian 11's arm64 and armhf packages (arm-sysroot.sh),
    # SDL 1.2 from the source of sdl12-compat or Debian 12's binary, which patchelf edits
    # (handheld-sdl.sh; gcc builds the small library its test edits); zip packs the port.
    handheld) echo "cmake make pkg-config g++-aarch64-linux-gnu g++-arm-linux-gnueabihf qemu-user-static debian-archive-keyring dpkg-dev zip unzip binutils patchelf gcc xvfb openbox wmctrl xdotool x11-apps x11-utils imagemagick python3" ;;
    # SDL 1.2 and GoogleTest are built for wasm from Debian's sources (web-sdl.sh, googletest).
    web) echo "cmake make emscripten nodejs dpkg-dev patch debian-archive-keyring googletest chromium chromium-driver fonts-dejavu-core python3 python3-selenium" ;;
    esac
}

quadrille_install() {
    local missing=()
    local pkg
    local options=()
    # The web set without recommends: emscripten and chromium would bring hundreds of megabytes.
    [ "$1" = web ] && options=(--no-install-recommends)
    for pkg in $(quadrille_packages "$1"); do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Quadrille needs these packages first; as root, run:" >&2
        echo "apt-get install -y${options:+ ${options[*]}} ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${options[@]}" "${missing[@]}" >/dev/null
}

# Configures build/test, the build that tools/test.sh runs and tools/docs-pictures.sh takes its
# frames from: Release, as packages are built, so its optimiser's warnings stop the build too.
quadrille_configure_test() {
    if ! grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' build/test/CMakeCache.txt 2>/dev/null; then
        cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Release -DQUADRILLE_WERROR=ON \
            -DQUADRILLE_BENCHMARKS=ON >/dev/null
    fi
}
