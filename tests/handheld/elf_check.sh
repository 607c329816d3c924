#!/usr/bin/env bash
# What the handheld port's programs and libraries ask of the system they start on, read from
# their ELF version needs and dynamic section (readelf, any architecture): no C library symbol
# version newer than MAX-GLIBC, nothing versioned by the C++ library or GCC's runtime
# (GLIBCXX_, CXXABI_, GCC_), and shared libraries among the C library's and SDL 1.2 alone.
#
#   elf_check.sh MAX-GLIBC FILE...        (e.g. elf_check.sh 2.30 quadrille.aarch64 ...)
#
# Prints each file's highest GLIBC_ version and its NEEDED list, and PASS or FAIL for each rule;
# exits 1 when any failed.
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 MAX-GLIBC FILE..." >&2
    exit 2
fi
maxGlibc=$1
shift
failures=0

check() {
    if [ "$1" = ok ]; then
        echo "PASS: $2"
    else
        echo "FAIL: $2"
        failures=$((failures + 1))
    fi
}

for file in "$@"; do
    name=$(basename "$(dirname "$file")")/$(basename "$file")
    if ! readelf -h "$file" >/dev/null 2>&1; then
        check bad "$name is an ELF file"
        continue
    fi
    mapfile -t versions < <(readelf -V -W "$file" | sed -n 's/.*Name: \([A-Za-z_]*[0-9][0-9.]*\) .*/\1/p' |
        sort -u)
    mapfile -t needed < <(readelf -d -W "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
    highest=$(printf '%s\n' "${versions[@]}" | sed -n 's/^GLIBC_//p' | sort -V | tail -n1)
    echo "$name: highest GLIBC_${highest:-none}; NEEDED ${needed[*]}"

    newest=$(printf '%s\n' "$maxGlibc" "${highest:-0}" | sort -V | tail -n1)
    check "$([ "$newest" = "$maxGlibc" ] && echo ok)" \
        "$name needs no C library symbol newer than GLIBC_$maxGlibc"
    runtime=$(printf '%s\n' "${versions[@]}" | grep -E '^(GLIBCXX|CXXABI|GCC)_' | tr '\n' ' ' || true)
    check "$([ -z "$runtime" ] && echo ok)" \
        "$name needs nothing of the C++ library or GCC's runtime${runtime:+ ($runtime)}"
    others=()
    for library in "${needed[@]}"; do
        case $library in
        libc.so.6 | libm.so.6 | libdl.so.2 | libpthread.so.0 | ld-linux*.so.* | libSDL-1.2.so.0) ;;
        *) others+=("$library") ;;
        esac
    done
    check "$([ ${#others[@]} -eq 0 ] && echo ok)" \
        "$name loads only the C library and SDL 1.2${others[*]:+ (also ${others[*]})}"
done

[ "$failures" -eq 0 ]
