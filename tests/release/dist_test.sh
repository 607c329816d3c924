#!/usr/bin/env bash
# Checks a release folder as a player downloads it: SHA256SUMS names every file of the folder
# but itself, each once, and nothing else, and every file matches its sum; every zip lists its
# entries in sorted order (the C locale's), each once, as tools/pack-zip.sh packs them.
#
#   tests/release/dist_test.sh DIST-DIR     (run by tools/test-release.sh on dist/)
set -euo pipefail
if [ $# -ne 1 ]; then
    echo "usage: $0 DIST-DIR" >&2
    exit 2
fi
dist=$1
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

[ -f "$dist/SHA256SUMS" ] || { echo "FAIL: no SHA256SUMS in $dist"; exit 1; }
files=$(cd "$dist" && find . -maxdepth 1 -mindepth 1 ! -name SHA256SUMS -printf '%P\n' | LC_ALL=C sort)
# sha256sum writes "HASH  NAME" (or "HASH *NAME" for binary mode).
named=$(sed -E 's/^[0-9a-f]{64} [ *]//' "$dist/SHA256SUMS" | LC_ALL=C sort)
missing=$(LC_ALL=C comm -23 <(echo "$files") <(echo "$named" | uniq))
extra=$(LC_ALL=C comm -13 <(echo "$files") <(echo "$named" | uniq))
twice=$(echo "$named" | uniq -d)
[ -z "$missing" ] || fail "SHA256SUMS does not name: $(echo "$missing" | paste -sd' ')"
[ -z "$extra" ] || fail "SHA256SUMS names what is not in $dist: $(echo "$extra" | paste -sd' ')"
[ -z "$twice" ] || fail "SHA256SUMS names more than once: $(echo "$twice" | paste -sd' ')"
if [ -z "$missing$extra$twice" ]; then
    (cd "$dist" && sha256sum --quiet --strict -c SHA256SUMS) || fail "a file does not match its sum"
fi

zips=0
for zipFile in "$dist"/*.zip; do
    [ -f "$zipFile" ] || continue
    zips=$((zips + 1))
    entries=$(unzip -Z1 "$zipFile")
    if [ "$entries" != "$(echo "$entries" | LC_ALL=C sort -u)" ]; then
        fail "$(basename "$zipFile") lists its entries out of sorted order or twice:" \
            "$(echo "$entries" | paste -sd' ')"
    fi
done
[ "$zips" -gt 0 ] || fail "no zip in $dist"
[ "$failed" -eq 0 ] || exit 1
echo "PASS: SHA256SUMS names the $(echo "$files" | wc -l) files of $dist and nothing else, each" \
    "matching; the $zips zips list their entries in sorted order"
