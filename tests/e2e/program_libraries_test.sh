#!/usr/bin/env bash
# The program needs no C++ runtime: of the shared libraries it names (readelf -d, NEEDED), none
# is the C++ library (libstdc++) or GCC's (libgcc_s), so it starts on a machine that has SDL and
# the C library alone. Where SDL is a shared library (not carried inside the program), the list
# is exactly SDL and the C library (the maths library allowed).
#
#   program_libraries_test.sh READELF PROGRAM STATIC-SDL(ON|OFF)
#
# Prints the libraries found; exits 1 when one is not allowed.
set -euo pipefail

if [ $# -ne 3 ]; then
    echo "usage: $0 READELF PROGRAM STATIC-SDL" >&2
    exit 2
fi
readelf=$1
program=$2
staticSdl=$3

mapfile -t needed < <("$readelf" -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
echo "NEEDED: ${needed[*]}"
status=0
for library in "${needed[@]}"; do
    case $library in
    libstdc++.so* | libgcc_s.so*)
        echo "FAIL: the program needs $library, a C++ or GCC runtime"
        status=1
        ;;
    # libdl: where dlopen lives in a C library older than 2.34 (Debian 11's, the handhelds').
    libSDL-1.2.so.0 | libc.so.* | libm.so.* | libdl.so.* | ld-linux*) ;;
    *)
        case $staticSdl in
        ON | on | 1 | TRUE | true) ;;
        *)
            echo "FAIL: the program needs $library; SDL and the C library were expected alone"
            status=1
            ;;
        esac
        ;;
    esac
done
[ "$status" -ne 0 ] || echo "PASS: no C++ runtime"
exit "$status"
