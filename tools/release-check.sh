#!/usr/bin/env bash
# Proves that a release is the same bytes from any checkout: clones this checkout's commit into
# another folder, runs tools/release.sh there and compares that dist/ with this one's, file by
# file and byte for byte (SHA256SUMS included). The second build reuses only what was
# downloaded, Debian's packages unpacked into the sysroots (build/*-sysroot,
# build/*-bookworm-libs: inputs, not outputs, linked rather than fetched again); everything else
# is built anew there: the four programs, SDL for the port and for the browser, the packages,
# the zips and the page. Where files differ it shows what differs inside them (their lists of
# members, their control fields) and keeps the clone.
#
#   tools/release-check.sh [FOLDER]     (after tools/release.sh; the clone goes into FOLDER,
#                                        a new temporary folder by default)
set -euo pipefail
cd "$(dirname "$0")/.."
here=$PWD
[ -f dist/SHA256SUMS ] || { echo "$0: no dist/: run tools/release.sh first" >&2; exit 1; }
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "$0: the checkout has changes that are not committed; dist/ must be the commit's" >&2
    exit 1
fi
commit=$(git rev-parse HEAD)
folder=$(realpath -m "${1:-$(mktemp -d)}")
clone=$folder/quadrille-again
rm -rf "$clone"
mkdir -p "$folder"
git clone -q --no-checkout "$here" "$clone"
git -C "$clone" checkout -q --detach "$commit"

# The downloaded inputs, as hard links: nothing built is carried over.
mkdir -p "$clone/build"
for input in build/*-sysroot build/*-bookworm-libs; do
    [ -d "$input" ] && cp -al "$input" "$clone/$input"
done

started=$SECONDS
"$clone/tools/release.sh"
echo "== the second release took $((SECONDS - started)) s"

different=0
for file in dist/* "$clone"/dist/*; do
    name=$(basename "$file")
    if [ ! -e "dist/$name" ] || [ ! -e "$clone/dist/$name" ]; then
        echo "DIFFERENT: $name is in only one of the two releases"
        different=1
        continue
    fi
    [ "$file" = "dist/$name" ] || continue
    if cmp -s "dist/$name" "$clone/dist/$name"; then
        echo "SAME: $name"
        continue
    fi
    different=1
    echo "DIFFERENT: $name ($(cmp "dist/$name" "$clone/dist/$name" | sed 's/.*: //'))"
    # What differs inside them (diff's status says so too: it does not stop the check).
    case $name in
    *.deb) diff <(dpkg-deb -I "dist/$name"; dpkg-deb -c "dist/$name") \
        <(dpkg-deb -I "$clone/dist/$name"; dpkg-deb -c "$clone/dist/$name") | sed 's/^/    /' || true ;;
    *.zip) diff <(unzip -Z -l "dist/$name" | tail -n +2) <(unzip -Z -l "$clone/dist/$name" | tail -n +2) |
        sed 's/^/    /' || true ;;
    *) diff <(strings -a "dist/$name") <(strings -a "$clone/dist/$name") | head -n 20 |
        sed 's/^/    /' || true ;;
    esac
done
if [ "$different" -ne 0 ]; then
    echo "FAIL: two checkouts of $commit made different releases (the second is in $clone)"
    exit 1
fi
rm -rf "$clone"
echo "PASS: two checkouts of $commit made the same release, byte for byte"
