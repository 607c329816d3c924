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
# stand-in devices build/handheld-device-RELEASE and build/handheld-device-armhf-RELEASE), SDL 1.2
# (build/handheld-sdl) and the builds (build/aarch64, build/armhf).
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
# its source meets the same bound; Debian 12's binary, taken when the source cannot be had, needs
# 2.34, and the device it is tried on is then a Debian 12 one.
sdlGlibc=$(sed -n 's/^glibc //p' build/handheld-sdl/.quadrille-handheld-sdl)
deviceRelease=bullseye
if [ "$sdlGlibc" != 2.30 ]; then
    deviceRelease=bookworm
    echo "NOTE: the port brings Debian 12's binary SDL 1.2 ($(sed -n 's/^source //p' \
        build/handheld-sdl/.quadrille-handheld-sdl)), which needs glibc $sdlGlibc:" \
        "the source package could not be had"
fi
tests/handheld/elf_check.sh 2.30 "$port/quadrille.aarch64" "$port/quadrille.armhf"
tests/handheld/elf_check.sh "$sdlGlibc" "$port/libs.aarch64/libSDL-1.2.so.0" \
    "$port/libs.armhf/libSDL-1.2.so.0"
tests/handheld/port_rules.py build/handheld/quadrille.zip
# How each computer answers the player's first line, for the device runs' strong computer.
qemu-aarch64-static -L build/aarch64-sysroot build/aarch64/tests/first_answer \
    >build/handheld/first-answer.txt
export QUADRILLE_FIRST_ANSWERS=$PWD/build/handheld/first-answer.txt

# A 64-bit device, with the gamepad test, and a 32-bit one: Debian's SDL2 and C library alone
# (Debian 11's, or Debian 12's for an SDL 1.2 that needs its C library).
stage "the port run as a 64-bit handheld runs it"
tools/arm-sysroot.sh "build/handheld-device-$deviceRelease" arm64 "$deviceRelease" libsdl2-2.0-0 libc6
tests/handheld/device_test.sh build/handheld/quadrille.zip "build/handheld-device-$deviceRelease" \
    build/handheld/test-output aarch64 build/aarch64/tests/libsdl_probe.so
stage "the port run as a 32-bit handheld runs it"
tools/arm-sysroot.sh "build/handheld-device-armhf-$deviceRelease" armhf "$deviceRelease" \
    libsdl2-2.0-0 libc6
tests/handheld/device_test.sh build/handheld/quadrille.zip "build/handheld-device-armhf-$deviceRelease" \
    build/handheld/test-output-armhf armhf

stage "done"
