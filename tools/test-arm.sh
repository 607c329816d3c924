#!/usr/bin/env bash
# Builds Quadrille, its tests and the artwork generator for ARM (Debian armel: ARMv5TE, soft
# float) and runs every test under qemu, the real-window ones included.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
quadrille_install arm
tools/arm-sysroot.sh build/arm-sysroot
if [ ! -f build/arm/CMakeCache.txt ]; then
    cmake -S . -B build/arm -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux-gnueabi.cmake \
        -DQUADRILLE_ARM_SYSROOT="$PWD/build/arm-sysroot" -DQUADRILLE_WERROR=ON >/dev/null
fi
cmake --build build/arm -j "$(nproc)"
ctest --test-dir build/arm --output-on-failure -j "$(nproc)"
