#!/usr/bin/env bash
# Makes the armel sysroot the ARM build compiles, links and runs against: Debian 12's own armel
# packages for SDL 1.2, libpng and GoogleTest with everything they depend on, downloaded with
# apt-get and unpacked with dpkg -x. The package list is what apt works out from the packages'
# dependency data, starting from the roots below. Does nothing when the sysroot is already
# there for the same roots. Needs network access; root is not needed.
#
#   arm-sysroot.sh SYSROOT-DIR
#
# Apt runs on a private state folder beside the sysroot (SYSROOT-DIR.apt), so the machine's own
# package setup is neither read nor changed.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/private-apt.sh"

if [ $# -ne 1 ]; then
    echo "usage: $0 SYSROOT-DIR" >&2
    exit 2
fi
sysroot=$(realpath -m "$1")
apt=$sysroot.apt
stamp=$sysroot/.quadrille-sysroot

# What the game, its tests and the artwork generator are built against, and the C++ runtime
# that the ARM programs load under the emulator.
roots="libsdl1.2-dev libpng-dev libgtest-dev libstdc++6"
arch=armel
mirror=${QUADRILLE_DEBIAN_MIRROR:-http://deb.debian.org/debian}
securityMirror=${QUADRILLE_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}
wanted="$arch $roots"

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
    echo "armel sysroot up to date: $sysroot"
    exit 0
fi

echo "Making the armel sysroot in $sysroot"
rm -rf "$apt" "$sysroot.new"
mkdir -p "$apt/debs"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
quadrille_private_apt "$apt" \
    "deb [arch=$arch signed-by=$keyring] $mirror bookworm main" \
    "deb [arch=$arch signed-by=$keyring] $mirror bookworm-updates main" \
    "deb [arch=$arch signed-by=$keyring] $securityMirror bookworm-security main"
aptOptions+=(-o "APT::Architecture=$arch" -o "APT::Architectures=$arch")

apt-get "${aptOptions[@]}" -qq update
# Every package an install of the roots on an empty armel system would bring in.
# shellcheck disable=SC2086 # the roots are a list of package names
mapfile -t packages < <(apt-get "${aptOptions[@]}" -s install --no-install-recommends $roots |
    awk '$1 == "Inst" { print $2 }')
if [ ${#packages[@]} -eq 0 ]; then
    echo "apt found no packages to install for: $roots" >&2
    exit 1
fi
echo "Downloading ${#packages[@]} armel packages"
(cd "$apt/debs" && apt-get "${aptOptions[@]}" -qq download "${packages[@]}")

mkdir -p "$sysroot.new"
for deb in "$apt"/debs/*.deb; do
    dpkg -x "$deb" "$sysroot.new"
done
# Links that point at absolute paths (/lib/...) are made relative, so that they point inside
# the sysroot for the linker and the emulator.
find "$sysroot.new" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot.new$target")" "$link"
done
rm -rf "$sysroot" "$apt/debs"
mv "$sysroot.new" "$sysroot"
echo "$wanted" >"$stamp"
echo "armel sysroot ready: $sysroot ($(du -sh "$sysroot" | cut -f1))"
