#!/usr/bin/env bash
# What the handheld port's programs and libraries ask of the system they start on, read from
# their ELF version needs and dynamic section (readelf, any architecture): no C library symbol
# version newer than MAX-GLIBC, nothing versioned by the C++ library or GCC's runtime
# (GLIBCXX_, CXXABI_, GCC_), and shared libraries among the C library's and SDL 1.2 alone. A
# version need marked weak (Flags: WEAK in .gnu.version_r) does not count against MAX-GLIBC:
# the loader starts the file without it where the C library is older.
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
    # Each version need as "NAME FLAGS" (FLAGS: none, WEAK, ...), from .gnu.version_r.
    mapfile -t needs < <(readelf -V -W "$file" |
        sed -n 's/.*Name: \([A-Za-z_]*[0-9][0-9.]*\)  *Flags: \([^ ]*\) .*/\1 \2/p' | sort -u)
    versions=()
    weak=()
    for need in "${needs[@]}"; do
        versions+=("${need%% *}")
        case " ${need#* } " in
        *WEAK*) weak+=("${need%% *}") ;;
        esac
    done
    mapfile -t needed < <(readelf -d -W "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
    # The highest C library version the file cannot start without.
    highest=$(printf '%s\n' "${needs[@]}" | grep -v WEAK | sed -n 's/^GLIBC_\([^ ]*\) .*/\1/p' |
        sort -V | tail -n1)
    echo "$name: highest GLIBC_${highest:-none}${weak[*]:+ (weak: ${weak[*]})}; NEEDED ${needed[*]}"

    newest=$(printf '%s\n' "$maxGlibc" "${highest:-0}" | sort -V | tail -n1)
    check "$([ "$newest" = "$maxGlibc" ] && echo ok)" \
        "$name needs no C library symbol newer than GLIBC_$maxGlibc"
    # A weak version above the bound is forgiven only if no symbol still asks for it: such a
    # symbol would find nothing to bind to on the older C library.
    late=()
    for version in "${weak[@]}"; do
        case $version in
        GLIBC_*) [ "$(printf '%s\n' "$maxGlibc" "${version#GLIBC_}" | sort -V | tail -n1)" = "$maxGlibc" ] ||
            late+=("$version") ;;
        esac
    done
    asking=
    if [ ${#late[@]} -gt 0 ]; then
        asking=$(readelf --dyn-syms -W "$file" | awk '{ print $8 }' |
            grep -E "@@?($(IFS='|'; echo "${late[*]}"))( |\$)" | sort -u | paste -sd ' ' || true)
    fi
    check "$([ -z "$asking" ] && echo ok)" \
        "$name has no symbol of a weak version newer than GLIBC_$maxGlibc${asking:+ ($asking)}"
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
