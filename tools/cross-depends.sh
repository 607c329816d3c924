#!/usr/bin/env bash
# Prints the Depends that a program built for another Debian architecture needs, as
# dpkg-shlibdeps works it out on that architecture: for each library the program loads, the
# Debian 12 package that holds it, at the version its symbols file asks for the symbols used
# (e.g. "libc6 (>= 2.34), libsdl1.2debian (>= 1.2.11)"). The packages that hold the program's
# libraries are downloaded (with their control files, where the symbols files are) into
# LIBS-DIR, on a private apt state (LIBS-DIR.apt), and reused afterwards. Needs the network the
# first time; root is not needed.
#
#   cross-depends.sh ARCH PROGRAM LIBS-DIR     (ARCH: arm64 or armhf)
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/private-apt.sh"

if [ $# -ne 3 ]; then
    echo "usage: $0 ARCH PROGRAM LIBS-DIR" >&2
    exit 2
fi
arch=$1
program=$(realpath "$2")
libs=$(realpath -m "$3")
case $arch in
arm64) triplet=aarch64-linux-gnu ;;
armhf) triplet=arm-linux-gnueabihf ;;
*)
    echo "$0: unknown architecture $arch (arm64 or armhf)" >&2
    exit 2
    ;;
esac
# The packages that hold what the game loads: the C library and SDL 1.2.
packages=(libc6 libsdl1.2debian)

if [ ! -f "$libs/.quadrille-libs" ] || [ "$(cat "$libs/.quadrille-libs")" != "$arch ${packages[*]}" ]; then
    apt=$libs.apt
    # Debian's archive as this machine's apt reaches it (tools/private-apt.sh).
    mirror=$(quadrille_debian_mirror)
    securityMirror=$(quadrille_debian_security_mirror)
    rm -rf "$libs" "$apt"
    mkdir -p "$apt/debs"
    keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    quadrille_private_apt "$apt" \
        "deb [arch=$arch signed-by=$keyring] $mirror bookworm main" \
        "deb [arch=$arch signed-by=$keyring] $mirror bookworm-updates main" \
        "deb [arch=$arch signed-by=$keyring] $securityMirror bookworm-security main"
    aptOptions+=(-o "APT::Architecture=$arch" -o "APT::Architectures=$arch")
    apt-get "${aptOptions[@]}" -qq update
    (cd "$apt/debs" && apt-get "${aptOptions[@]}" -qq download "${packages[@]}")
    for package in "${packages[@]}"; do
        deb=$(find "$apt/debs" -name "${package}_*_$arch.deb" | head -n1)
        # Each package unpacked as a package build folder: its files, its control files in DEBIAN.
        mkdir -p "$libs/$package"
        dpkg-deb -x "$deb" "$libs/$package"
        dpkg-deb -e "$deb" "$libs/$package/DEBIAN"
    done
    echo "$arch ${packages[*]}" >"$libs/.quadrille-libs"
fi

# dpkg-shlibdeps reads the source's debian/control; a folder of its own holds a small one.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/debian"
printf 'Source: quadrille\n\nPackage: quadrille\nArchitecture: any\n' >"$work/debian/control"
search=()
for package in "${packages[@]}"; do
    search+=("-S$libs/$package")
done
# shellcheck disable=SC2016 # dpkg-shlibdeps prints ${shlibs:Depends} as it is
(cd "$work" && DEB_HOST_ARCH=$arch DEB_HOST_MULTIARCH=$triplet dpkg-shlibdeps -O "${search[@]}" \
    -l"$libs/libc6/lib/$triplet" -l"$libs/libsdl1.2debian/usr/lib/$triplet" "$program" \
    2> >(grep -v 'should already be installed in their package' >&2)) |
    sed -n 's/^shlibs:Depends=//p'
