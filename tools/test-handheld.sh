#!/usr/bin/env bash
# Builds Quadrille for the handhelds of today, 64-bit ARM (aarch64) and 32-bit ARM (armhf),
# against Debian 11, runs every test of both under qemu, checks what the programs and the SDL
# they bring ask of the system, makes the PortMaster port (build/handheld/quadrille.zip),
# checks it against PortMaster's packaging rules and runs it as a handheld would, by each of its
# launch scripts (the strong computer's answering the player's first line as first_answer says).
#
#   tools/test-handheld.sh
#
# Reuses what an earlier run made: the sysroots (build/aarch64-sysroot, build/armhf-sysroot, the
# stand-in devices build/handheld-device-ARCH-RELEASE), SDL 1.2 (build/handheld-sdl) and the
# builds (build/aarch64, build/armhf).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
quadrille_install handheld
started=$SECONDS
stage() { echo "== $1 ($(date +%T), $((SECONDS - started)) s)"; }

# What the handheld builds and their tests take from Debian 11: SDL 1.2's headers to compile
# against, SDL2's for sdl12-compat, libpng for the artwork generator, GoogleTest, and the C++
# library of Debian 11's own compiler for the test programs.
roots="libsdl1.2-dev libsdl2-dev libpng-dev libgtest-dev libgmock-dev libstdc++-10-dev"
declare -A debianArch=([aarch64]=arm64 [armhf]=armhf)
declare -A prefix=([aarch64]=aarch64-linux-gnu- [armhf]=arm-linux-gnueabihf-)

stage "sysroots of Debian 11"
for arch in aarch64 armhf; do
    # shellcheck disable=SC2086 # the roots are a list of package names
    tools/arm-sysroot.sh "build/$arch-sysroot" "${debianArch[$arch]}" bullseye $roots
done

for arch in aarch64 armhf; do
    stage "$arch build"
    if [ ! -f "build/$arch/CMakeCache.txt" ]; then
        cmake -S . -B "build/$arch" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux.cmake \
            -DQUADRILLE_ARM_PREFIX="${prefix[$arch]}" \
            -DQUADRILLE_ARM_SYSROOT="$PWD/build/$arch-sysroot" -DCMAKE_BUILD_TYPE=Release \
            -DQUADRILLE_STATIC_SDL=OFF -DQUADRILLE_WERROR=ON >/dev/null
    fi
    cmake --build "build/$arch" -j "$(nproc)"
done

for arch in aarch64 armhf; do
    stage "$arch tests under qemu"
    ctest --test-dir "build/$arch" --output-on-failure -j "$(nproc)"
done

stage "SDL 1.2 for the handhelds (sdl12-compat)"
tools/handheld-sdl.sh build/handheld-sdl aarch64=build/aarch64-sysroot armhf=build/armhf-sysroot

stage "the PortMaster port"
tools/handheld-port.sh build/handheld build/aarch64 build/armhf build/handheld-sdl
port=build/handheld/port/quadrille
# Debian 11's C library is 2.31; the oldest systems in common use have 2.30. SDL 1.2 built from
# its source meets the same bound, and so does Debian 12's binary, taken when the source cannot be
# had, once edited (tools/handheld-sdl.sh): its one newer need is weak.
tests/handheld/weak_version_test.sh
tests/handheld/elf_check.sh 2.30 "$port/quadrille.aarch64" "$port/quadrille.armhf" \
    "$port/libs.aarch64/libSDL-1.2.so.0" "$port/libs.armhf/libSDL-1.2.so.0"
tests/handheld/port_rules.py build/handheld/quadrille.zip
# How each computer answers the player's first line, for the device runs' strong computer.
qemu-aarch64-static -L build/aarch64-sysroot build/aarch64/tests/first_answer \
    >build/handheld/first-answer.txt
export QUADRILLE_FIRST_ANSWERS=$PWD/build/handheld/first-answer.txt

# The port on a stand-in device: ARCH, Debian RELEASE (its SDL2 and C library alone), the
# screens as WxH:SCALE, and the gamepad test's probe if given.
runDevice() {
    local arch=$1 release=$2 screens=$3 probe=${4:-}
    local device=build/handheld-device-$arch-$release
    stage "the port run as a handheld of $arch, Debian $release, runs it ($screens)"
    tools/arm-sysroot.sh "$device" "${debianArch[$arch]}" "$release" libsdl2-2.0-0 libc6
    DEVICE_SCREENS=$screens tests/handheld/device_test.sh build/handheld/quadrille.zip "$device" \
        "build/handheld/test-output-$arch-$release" "$arch" ${probe:+"$probe"}
}
# A 64-bit device, with the gamepad test, and a 32-bit one, of Debian 11 (the oldest C library
# the port is for) on a screen of 640 x 480 (2 x). The 3 x screen, 1280 x 720, on Debian 12
# devices: Debian 11's SDL2 enlarges 3 x unevenly in the software renderer that Xvfb leaves it
# (see tests/handheld/device_test.sh).
runDevice aarch64 bullseye 640x480:2 build/aarch64/tests/libsdl_probe.so
runDevice armhf bullseye 640x480:2
runDevice aarch64 bookworm 1280x720:3
runDevice armhf bookworm 1280x720:3

stage "done"
