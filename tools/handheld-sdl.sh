#!/usr/bin/env bash
# Builds the SDL 1.2 that the handheld port brings: libSDL-1.2.so.0 from Debian 12's own source
# package sdl12-compat (SDL 1.2's interface on top of SDL2, which it loads at run time: on a
# handheld, the device's own SDL2 drives the screen and the pads), fetched with apt-get source and
# unpacked and checked by dpkg-source, compiled for each architecture with the ARM toolchain file
# against that architecture's Debian 11 sysroot (tools/arm-sysroot.sh; SDL2's headers come from
# its libsdl2-dev). Does nothing, offline, when OUT-DIR is already built from the same recipe
# (this script, the toolchain file and the sysroots); the marker OUT-DIR/.quadrille-handheld-sdl
# names the Debian version it was built from, and removing OUT-DIR takes up a newer one. Needs
# network access otherwise; root is not needed. When the source package cannot be had, it takes
# Debian 12's binary libsdl1.2-compat instead, edited to load on glibc 2.30 (see
# takeDebianBinary), unless QUADRILLE_HANDHELD_SDL_SOURCE_ONLY=1.
#
#   tools/handheld-sdl.sh OUT-DIR ARCH=SYSROOT...
#   (from the repository root: tools/handheld-sdl.sh build/handheld-sdl \
#       aarch64=build/aarch64-sysroot armhf=build/armhf-sysroot)
#
# ARCH is aarch64 or armhf, as the handhelds' systems name them. It leaves:
#   OUT-DIR/ARCH/libSDL-1.2.so.0    the library for each architecture
#   OUT-DIR/LICENSE.txt             sdl12-compat's licence (zlib), which the port carries
#
# Apt runs on a private state folder beside it (OUT-DIR.apt), so the machine's own package
# setup is not changed (its apt sources give the archive's address); the source and the build folders are kept there too.
set -euo pipefail

me=$(basename "$0")
if [ $# -lt 2 ]; then
    echo "usage: $0 OUT-DIR ARCH=SYSROOT..." >&2
    exit 2
fi
out=$(realpath -m "$1")
shift
apt=$out.apt
stamp=$out/.quadrille-handheld-sdl
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
toolchain=$root/cmake/toolchains/arm-linux.cmake
package=sdl12-compat
. "$root/tools/private-apt.sh"

# Stops with one line saying why; the first error apt or dpkg-source wrote to LOG is the reason.
fail() {
    local why=$1 log=${2:-}
    local detail=""
    if [ -n "$log" ] && [ -f "$log" ]; then
        detail=$(grep -m1 -E '^(E: |dpkg-source: error: |CMake Error)' "$log" || tail -n1 "$log")
    fi
    echo "$me: $why${detail:+: $detail}" >&2
    exit 1
}

# What the build is made from besides the source package: a change to any of it rebuilds.
arches=()
sysroots=()
recipe=$(cat "$0" "$root/tools/private-apt.sh" "$root/tools/weak-version.py" "$toolchain")
for pair in "$@"; do
    arch=${pair%%=*}
    sysroot=$(realpath -m "${pair#*=}")
    case $arch in
    aarch64 | armhf) ;;
    *) fail "unknown architecture '$arch' (aarch64 or armhf)" ;;
    esac
    [ -f "$sysroot/.quadrille-sysroot" ] || fail "no sysroot in $sysroot (tools/arm-sysroot.sh)"
    [ -f "$sysroot/usr/include/SDL2/SDL.h" ] || fail "no SDL2 headers in $sysroot (libsdl2-dev)"
    arches+=("$arch")
    sysroots+=("$sysroot")
    recipe+="$arch $(cat "$sysroot/.quadrille-sysroot")"
done
recipe=$(echo "$recipe" | sha256sum | cut -d' ' -f1)

if [ -f "$stamp" ] && [ "$(sed -n 's/^recipe //p' "$stamp")" = "$recipe" ]; then
    echo "handheld SDL up to date: $out ($(sed -n 's/^source //p' "$stamp"))"
    exit 0
fi

# When the source package cannot be had (an archive mirror that keeps its index but not the
# files), the port still needs an SDL 1.2 on SDL2: Debian 12's own binary libsdl1.2-compat, of
# the same version, unpacked with dpkg -x. It is built against Debian 12's C library, where
# dlopen, dlsym and dlclose moved from libdl into libc (version GLIBC_2.34), newer than the
# oldest handheld systems have; nothing else of it needs more than 2.30. So the library is
# edited (loadOnOlderGlibc) to take those three from libdl.so.2, where every glibc has them, and
# then loads on glibc 2.30 as one built from source does; the marker says "glibc 2.30".
# QUADRILLE_HANDHELD_SDL_SOURCE_ONLY=1 refuses this and fails.
#
# The edit, the same bytes every time: patchelf takes the version off the three symbols (so
# they bind to whichever library defines them, libdl on an old system, libc on a new one) and
# adds libdl.so.2 to the libraries it loads; weak-version.py marks its need of GLIBC_2.34 weak,
# which the loader forgives where the C library is older.
loadOnOlderGlibc() {
    local library=$1 symbol
    for symbol in dlopen dlsym dlclose; do
        patchelf --clear-symbol-version "$symbol" "$library"
    done
    patchelf --add-needed libdl.so.2 "$library"
    "$root/tools/weak-version.py" "$library" GLIBC_2.34
}

takeDebianBinary() {
    local arch debArch triplet binApt library
    echo "$me: Debian's source package $package cannot be had" \
        "($(grep -m1 -E '^E: ' "$apt/source.log" || echo "apt-get source failed")); taking Debian 12's" \
        "binary libsdl1.2-compat instead, edited to load on glibc 2.30" >&2
    for arch in "${arches[@]}"; do
        case $arch in
        aarch64) debArch=arm64 triplet=aarch64-linux-gnu ;;
        armhf) debArch=armhf triplet=arm-linux-gnueabihf ;;
        esac
        binApt=$apt/binary-$arch
        quadrille_private_apt "$binApt" \
            "deb [arch=$debArch signed-by=$keyring] $mirror bookworm main" \
            "deb [arch=$debArch signed-by=$keyring] $mirror bookworm-updates main"
        aptOptions+=(-o "APT::Architecture=$debArch" -o "APT::Architectures=$debArch")
        apt-get "${aptOptions[@]}" -q update >"$binApt/update.log" 2>&1 ||
            fail "cannot read Debian's $debArch package indexes" "$binApt/update.log"
        (cd "$binApt" && apt-get "${aptOptions[@]}" -q download libsdl1.2-compat) \
            >"$binApt/download.log" 2>&1 ||
            fail "cannot get Debian's $debArch libsdl1.2-compat" "$binApt/download.log"
        dpkg -x "$binApt"/libsdl1.2-compat_*.deb "$binApt/root"
        library=$(readlink -f "$binApt/root/usr/lib/$triplet/sdl12-compat/libSDL-1.2.so.0")
        [ -f "$library" ] || fail "Debian's $debArch libsdl1.2-compat holds no libSDL-1.2.so.0"
        mkdir -p "$out.new/$arch"
        cp "$library" "$out.new/$arch/libSDL-1.2.so.0"
        loadOnOlderGlibc "$out.new/$arch/libSDL-1.2.so.0"
        version=$(dpkg-deb -f "$binApt"/libsdl1.2-compat_*.deb Version)
    done
    cp "$binApt/root/usr/share/doc/libsdl1.2-compat/copyright" "$out.new/LICENSE.txt"
    {
        echo "source binary libsdl1.2-compat $version"
        echo "glibc 2.30"
        echo "recipe $recipe"
    } >"$out.new/.quadrille-handheld-sdl"
    rm -rf "$out"
    mv "$out.new" "$out"
    echo "handheld SDL ready: $out (Debian 12's binary libsdl1.2-compat $version for ${arches[*]}," \
        "edited to load on glibc 2.30)"
}

for tool in apt-get dpkg-source cmake patchelf python3; do
    command -v "$tool" >/dev/null ||
        fail "$tool is missing (packages: apt, dpkg-dev, cmake, patchelf, python3)"
done

echo "Building SDL 1.2 for the handhelds in $out"
# Debian's archive as this machine's apt reaches it (tools/private-apt.sh).
mirror=$(quadrille_debian_mirror)
start=$SECONDS
rm -rf "$apt" "$out.new"
mkdir -p "$apt/src" "$out.new"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
quadrille_private_apt "$apt" "deb-src [signed-by=$keyring] $mirror bookworm main"

# The source index comes signed by the Debian archive's keys; apt checks each downloaded file
# (the .dsc and the tarballs) against the hashes it lists.
apt-get "${aptOptions[@]}" -q update --error-on=any >"$apt/update.log" 2>&1 ||
    fail "cannot read Debian's source indexes" "$apt/update.log"
if ! (cd "$apt/src" && apt-get "${aptOptions[@]}" -q source --download-only "$package") \
    >"$apt/source.log" 2>&1; then
    [ "${QUADRILLE_HANDHELD_SDL_SOURCE_ONLY:-0}" != 1 ] ||
        fail "cannot get Debian's source package $package" "$apt/source.log"
    takeDebianBinary
    exit 0
fi
dsc=$(find "$apt/src" -maxdepth 1 -name "${package}_*.dsc" | head -n1)
[ -n "$dsc" ] || fail "apt-get source left no .dsc for $package"
version=$(sed -n 's/^Version: //p' "$dsc" | head -n1)

# dpkg-source checks every file against the .dsc's checksums and applies Debian's patches; the
# .dsc's signature too when Debian's uploader keyring (package debian-keyring) is installed.
extract=(--require-strong-checksums)
if [ -f /usr/share/keyrings/debian-keyring.gpg ]; then
    extract+=(--require-valid-signature)
fi
dpkg-source "${extract[@]}" -x "$dsc" "$apt/src/sdl" >"$apt/extract.log" 2>&1 ||
    fail "dpkg-source refused $package $version" "$apt/extract.log"

for i in "${!arches[@]}"; do
    arch=${arches[$i]}
    sysroot=${sysroots[$i]}
    case $arch in
    aarch64) prefix=aarch64-linux-gnu- ;;
    armhf) prefix=arm-linux-gnueabihf- ;;
    esac
    echo "Compiling $package $version for $arch"
    build=$apt/build-$arch
    cmake -S "$apt/src/sdl" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQUADRILLE_ARM_PREFIX="$prefix" -DQUADRILLE_ARM_SYSROOT="$sysroot" \
        -DCMAKE_BUILD_TYPE=Release -DSDL12TESTS=OFF -DSDL12DEVEL=OFF \
        -DSDL2_INCLUDE_DIR="$sysroot/usr/include/SDL2" >"$apt/configure-$arch.log" 2>&1 ||
        fail "cannot configure $package for $arch" "$apt/configure-$arch.log"
    cmake --build "$build" -j "$(nproc)" >"$apt/build-$arch.log" 2>&1 ||
        fail "cannot build $package for $arch" "$apt/build-$arch.log"
    library=$(find "$build" -maxdepth 1 -name 'libSDL-1.2.so.*.*' -type f | head -n1)
    [ -n "$library" ] || fail "the $arch build of $package left no libSDL-1.2.so"
    mkdir -p "$out.new/$arch"
    "${prefix}strip" --strip-unneeded -o "$out.new/$arch/libSDL-1.2.so.0" "$library"
done

cp "$apt/src/sdl/LICENSE.txt" "$out.new/LICENSE.txt"
{
    echo "source $package $version"
    echo "glibc 2.30"
    echo "recipe $recipe"
} >"$out.new/.quadrille-handheld-sdl"
rm -rf "$out"
mv "$out.new" "$out"
echo "handheld SDL ready: $out ($package $version for ${arches[*]}, $((SECONDS - start)) s)"
