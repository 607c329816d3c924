#!/usr/bin/env bash
# Builds Quadrille, its tests and the artwork generator for ARM (Debian armel: ARMv5TE, soft
# float) and runs every test under qemu, the real-window ones included.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
quadrille_install arm
tools/arm-sysroot.sh build/arm-sysroot
# A build folder configured with the toolchain file's old name is configured afresh.
if ! grep -q '^CMAKE_TOOLCHAIN_FILE:.*/arm-linux\.cmake$' build/arm/CMakeCache.txt 2>/dev/null; then
    rm -f build/arm/CMakeCache.txt
    cmake -S . -B build/arm -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux.cmake \
        -DQUADRILLE_ARM_SYSROOT="$PWD/build/arm-sysroot" -DQUADRILLE_WERROR=ON >/dev/null
fi
cmake --build build/arm -j "$(nproc)"
ctest --test-dir build/arm --output-on-failure -j "$(nproc)"
