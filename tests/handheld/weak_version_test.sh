#!/usr/bin/env bash
# The edit that lets a library built against glibc 2.34 or newer load on an older C library
# (tools/handheld-sdl.sh's loadOnOlderGlibc: patchelf, then tools/weak-version.py), and how
# tests/handheld/elf_check.sh judges it, on a small library of this machine's that calls dlopen
# (dlopen@GLIBC_2.34 here, as in Debian 12's SDL 1.2). Each case edits a copy in its own way and
# says whether elf_check.sh must pass it against glibc 2.30:
#   unedited                                   fails: it needs GLIBC_2.34
#   versions cleared, no weak mark             fails: the need of GLIBC_2.34 is still there
#   weak mark, dlopen still versioned          fails: a symbol asks for the weak version
#   the whole edit                             passes
# and weak-version.py refuses a version the file does not need and a file that is not ELF.
#
#   weak_version_test.sh            (needs cc, patchelf, readelf and python3)
set -u
here=$(cd "$(dirname "$0")" && pwd)
weakVersion=$here/../../tools/weak-version.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
pass() { echo "PASS: $*"; }
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

cat >"$work/loader.c" <<'EOF'
#include <dlfcn.h>
void *openLibrary(const char *name) { return dlopen(name, RTLD_NOW); }
EOF
if ! ${CC:-cc} -shared -fPIC -o "$work/libloader.so" "$work/loader.c" 2>"$work/cc.log"; then
    fail "cannot build the small library: $(cat "$work/cc.log")"
    exit 1
fi
if ! readelf --dyn-syms -W "$work/libloader.so" | grep -q 'dlopen@GLIBC_2\.34'; then
    echo "SKIP: this machine's C library gives no dlopen@GLIBC_2.34 to edit"
    exit 0
fi

# case | steps (clear: patchelf --clear-symbol-version dlopen and --add-needed libdl.so.2;
# weak: weak-version.py GLIBC_2.34) | elf_check.sh's verdict
while IFS='|' read -r -u 3 name steps verdict; do
    copy=$work/$name/libloader.so
    mkdir -p "$work/$name"
    cp "$work/libloader.so" "$copy"
    for step in $steps; do
        case $step in
        clear) patchelf --clear-symbol-version dlopen "$copy" && patchelf --add-needed libdl.so.2 "$copy" ;;
        weak) "$weakVersion" "$copy" GLIBC_2.34 ;;
        esac
    done
    got=fails
    "$here/elf_check.sh" 2.30 "$copy" >"$work/$name.out" 2>&1 && got=passes
    if [ "$got" = "$verdict" ]; then
        pass "$name: elf_check.sh $got"
    else
        fail "$name: elf_check.sh $got, expected it $verdict:"
        sed 's/^/    /' "$work/$name.out"
    fi
done 3<<'CASES'
unedited||fails
cleared-not-weak|clear|fails
weak-still-versioned|weak|fails
edited|clear weak|passes
CASES

# The whole edit leaves dlopen unversioned and the need of GLIBC_2.34 weak.
edited=$work/edited/libloader.so
if readelf -V -W "$edited" | grep -q 'Name: GLIBC_2.34  *Flags: WEAK' &&
    readelf --dyn-syms -W "$edited" | grep -qE ' dlopen$'; then
    pass "edited: GLIBC_2.34 weak in .gnu.version_r, dlopen without a version"
else
    fail "edited: $(readelf -V -W "$edited" | grep 'GLIBC_2.34')"
fi

if "$weakVersion" "$work/libloader.so" GLIBC_9.99 2>/dev/null; then
    fail "weak-version.py marked a version the library does not need"
else
    pass "weak-version.py refuses a version the library does not need"
fi
echo 'not an ELF file' >"$work/text"
if "$weakVersion" "$work/text" GLIBC_2.34 2>/dev/null; then
    fail "weak-version.py took a file that is not ELF"
else
    pass "weak-version.py refuses a file that is not ELF"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
