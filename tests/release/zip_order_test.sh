#!/usr/bin/env bash
# The release's zips are the same bytes whatever order the file system lists their files in:
# tools/pack-zip.sh packs one set of files created in opposite orders, on this folder's file
# system and on a tmpfs (which lists a folder's newest file first), and each zip must list its
# entries in sorted order and all must be the same bytes. The files are laid out as a release's
# are, a folder of files and folders in it, with names whose order the file systems would mix.
#
#   tests/release/zip_order_test.sh [WORK-DIR]     (needs zip and unzip)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(realpath -m "${1:-$(mktemp -d)}")
mkdir -p "$work"
shm=$(mktemp -d -p /dev/shm 2>/dev/null || true)
trap 'rm -rf "$work/trees" ${shm:+"$shm"}' EXIT
rm -rf "$work/trees"
mkdir -p "$work/trees"

names=(quadrille/quadrille.aarch64 quadrille/libs.armhf/libSDL-1.2.so.0 Quadrille.sh
    "Quadrille - Strong Computer.sh" quadrille/README.md quadrille/cover.png index.html
    index.js index.wasm icon-192.png icon-maskable-512.png manifest.webmanifest
    service-worker.js quadrille/licenses/LICENSE.quadrille.txt quadrille/port.json
    quadrille/gameinfo.xml zz.txt a.txt B.txt _x.txt)
# Makes the files in the order given, each holding its own name.
makeTree() {
    local tree=$1 name
    shift
    for name in "$@"; do
        mkdir -p "$tree/$(dirname "$name")"
        echo "$name" >"$tree/$name"
    done
}
reversed=()
for ((i = ${#names[@]} - 1; i >= 0; i--)); do reversed+=("${names[$i]}"); done

trees=("$work/trees/forward" "$work/trees/reversed")
makeTree "$work/trees/forward" "${names[@]}"
makeTree "$work/trees/reversed" "${reversed[@]}"
if [ -n "$shm" ]; then
    makeTree "$shm/forward" "${names[@]}"
    makeTree "$shm/reversed" "${reversed[@]}"
    trees+=("$shm/forward" "$shm/reversed")
fi

sorted=$(printf '%s\n' "${names[@]}" | LC_ALL=C sort)
failed=0
listings=""
for tree in "${trees[@]}"; do
    zipFile=$work/trees/$(echo "$tree" | tr / _).zip
    listed=$(cd "$tree" && find . -type f | sed 's#^\./##' | paste -sd' ')
    [ "$listed" = "$(cd "$tree" && find . -type f | sed 's#^\./##' | LC_ALL=C sort | paste -sd' ')" ] ||
        listings="unsorted"
    SOURCE_DATE_EPOCH=1767225600 "$root/tools/pack-zip.sh" "$tree" "$zipFile"
    entries=$(unzip -Z1 "$zipFile")
    if [ "$entries" != "$sorted" ]; then
        echo "FAIL: the zip of $tree lists its entries out of order:" \
            "$(echo "$entries" | paste -sd' ') (the file system listed: $listed)"
        failed=1
    fi
    if [ "$tree" != "${trees[0]}" ] && ! cmp -s "$zipFile" "$first"; then
        echo "FAIL: the zip of $tree differs from that of ${trees[0]} (same files, created in another order)"
        failed=1
    fi
    first=${first:-$zipFile}
done
# The test means something only when some file system listed the files out of order.
if [ -z "$listings" ]; then
    echo "FAIL: every file system here listed the files in sorted order: the test shows nothing"
    failed=1
fi
[ "$failed" -eq 0 ] || exit 1
echo "PASS: ${#trees[@]} trees of ${#names[@]} files, created in opposite orders${shm:+ on disk and on tmpfs}: one zip, entries in sorted order"
