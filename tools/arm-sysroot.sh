#!/usr/bin/env bash
# Makes a sysroot that an ARM build compiles, links and runs against: Debian's own packages for
# one architecture and release with everything they depend on, downloaded with apt-get and
# unpacked with dpkg -x. The package list is what apt works out from the packages' dependency
# data, starting from the root packages. Does nothing when the sysroot is already there for the
# same architecture, release and roots. Needs network access; root is not needed.
#
#   arm-sysroot.sh SYSROOT-DIR [ARCH SUITE [ROOT-PACKAGE...]]
#
# Without ARCH and SUITE: the console's build, Debian 12's armel packages for SDL 1.2, libpng and
# GoogleTest and the C++ runtime its programs load under the emulator. The handheld builds take
# Debian 11 (bullseye) for arm64 and armhf; a handheld test takes a bare system with SDL2 alone.
#
# Apt runs on a private state folder beside the sysroot (SYSROOT-DIR.apt), so the machine's own
# package setup is not changed; the archive's address is the one its apt sources name.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/private-apt.sh"

if [ $# -ne 1 ] && [ $# -lt 3 ]; then
    echo "usage: $0 SYSROOT-DIR [ARCH SUITE [ROOT-PACKAGE...]]" >&2
    exit 2
fi
sysroot=$(realpath -m "$1")
apt=$sysroot.apt
stamp=$sysroot/.quadrille-sysroot

arch=${2:-armel}
suite=${3:-bookworm}
# What the game, its tests and the artwork generator are built against, and the C++ runtime
# that the ARM programs load under the emulator.
roots="libsdl1.2-dev libpng-dev libgtest-dev libstdc++6"
if [ $# -gt 3 ]; then
    roots="${*:4}"
fi
# The stamp of the console's sysroot is the one older versions of this script wrote.
wanted="$arch $roots"
[ "$suite" = bookworm ] || wanted="$arch $suite $roots"

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
    echo "$arch sysroot up to date: $sysroot"
    exit 0
fi

echo "Making the $arch sysroot ($suite) in $sysroot"
# Debian's archive as this machine's apt reaches it (tools/private-apt.sh).
mirror=$(quadrille_debian_mirror)
rm -rf "$apt" "$sysroot.new"
mkdir -p "$apt/debs"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
sources=(
    "deb [arch=$arch signed-by=$keyring] $mirror $suite main"
    "deb [arch=$arch signed-by=$keyring] $mirror $suite-updates main"
)
# The console's build takes the current release with its security updates. An older release is
# taken for the generation of its C library and SDL, as its last point release has them: the
# security archive no longer holds every package of every architecture of it.
if [ "$suite" = bookworm ]; then
    securityMirror=$(quadrille_debian_security_mirror)
    sources+=("deb [arch=$arch signed-by=$keyring] $securityMirror $suite-security main")
fi
quadrille_private_apt "$apt" "${sources[@]}"
aptOptions+=(-o "APT::Architecture=$arch" -o "APT::Architectures=$arch")

apt-get "${aptOptions[@]}" -qq update
# Every package an install of the roots on an empty system would bring in.
# shellcheck disable=SC2086 # the roots are a list of package names
mapfile -t packages < <(apt-get "${aptOptions[@]}" -s install --no-install-recommends $roots |
    awk '$1 == "Inst" { print $2 }')
if [ ${#packages[@]} -eq 0 ]; then
    echo "apt found no packages to install for: $roots" >&2
    exit 1
fi
echo "Downloading ${#packages[@]} $arch packages"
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
echo "$arch sysroot ready: $sysroot ($(du -sh "$sysroot" | cut -f1))"
