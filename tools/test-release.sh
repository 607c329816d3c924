#!/usr/bin/env bash
# Checks the downloads that tools/release.sh wrote into dist/ as players get them: SHA256SUMS
# against the files, naming them all and nothing else, and the zips' entries in sorted order
# whatever order a file system lists their files in (tests/release/); the PortMaster port
# against PortMaster's packaging rules and what its programs and SDL ask of the C library
# (glibc 2.30 at most); and each ARM Debian package
# (tests/e2e/arm_package_test.sh) with lintian and started by its launcher on a stand-in
# Debian 12 system of its architecture under qemu: its Depends (from Debian 12 of that
# architecture) with what the launcher runs (bash, coreutils, sed, grep, x11-utils), unpacked by
# tools/arm-sysroot.sh into build/release-root-ARCH and reused afterwards. The amd64 package
# has its own test in the test suite (tests/e2e/package_test.sh).
#
#   tools/test-release.sh            (as root, after tools/release.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
quadrille_install test
quadrille_install handheld
stage() { echo "== $1 ($(date +%T))"; }
[ -f dist/SHA256SUMS ] || { echo "$0: no dist/SHA256SUMS: run tools/release.sh first" >&2; exit 1; }

stage "checksums and the zips' order"
(cd dist && sha256sum -c SHA256SUMS)
# SHA256SUMS names every download and nothing else; every zip's entries are in sorted order,
# here and from files that a file system lists in another order.
tests/release/dist_test.sh dist
tests/release/zip_order_test.sh build/release-test/zip-order

stage "the PortMaster port"
tests/handheld/port_rules.py dist/quadrille.zip
port=$(mktemp -d)
trap 'rm -rf "$port"' EXIT
unzip -q dist/quadrille.zip -d "$port"
tests/handheld/elf_check.sh 2.30 "$port"/quadrille/quadrille.* "$port"/quadrille/libs.*/libSDL-1.2.so.0

failed=0
for deb in dist/quadrille_*_arm64.deb dist/quadrille_*_armhf.deb; do
    arch=$(dpkg-deb -f "$deb" Architecture)
    stage "the $arch package on a stand-in Debian 12 system"
    # The package names of its Depends, without versions or alternatives.
    mapfile -t depends < <(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/[|(].*//; s/ //g' | sed '/^$/d')
    tools/arm-sysroot.sh "build/release-root-$arch" "$arch" bookworm "${depends[@]}" bash coreutils \
        sed grep x11-utils
    tests/e2e/arm_package_test.sh "$deb" "build/release-root-$arch" "build/release-test/$arch" ||
        failed=1
done
[ "$failed" -eq 0 ]
stage "done"
