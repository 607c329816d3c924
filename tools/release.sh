#!/usr/bin/env bash
# Makes every download of a Quadrille release into dist/, the same bytes from any checkout of
# the same commit:
#   quadrille_VERSION_amd64.deb, _arm64.deb, _armhf.deb   the Debian 12 package for each
#                                                         architecture (ARM ones cross-built)
#   quadrille.zip                                         the PortMaster port (its fixed name)
#   quadrille-VERSION-web.zip                             the site, for any static web host
#   quadrille-VERSION.html                                the whole game in one page
#   SHA256SUMS                                            their checksums (sha256sum -c)
#
#   tools/release.sh
#
# As root on Debian 12 it installs the packages it is missing (tools/deps.sh); it needs the
# network the first time, for Debian's packages. It builds only what the downloads hold, no test
# suite, and reuses what an earlier run or another command built: build/play (amd64, as
# tools/play.sh makes it), build/aarch64 and build/armhf (the port, as tools/test-handheld.sh),
# build/web and build/web-sdl (as tools/test-web.sh), and the sysroots; its own builds are
# build/deb-arm64 and build/deb-armhf. VERSION is project()'s in CMakeLists.txt.
#
# The same bytes every time: file times are the commit's (SOURCE_DATE_EPOCH), names in the
# archives sorted, owners and modes fixed, no folder of this machine in any file (the compilers'
# -ffile-prefix-map, set in CMakeLists.txt). tools/release-check.sh proves it with a second
# checkout.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
for set in play handheld web; do
    quadrille_install "$set"
done
started=$SECONDS
stage() { echo "== $1 ($(date +%T), $((SECONDS - started)) s)"; }

version=$(sed -n 's/^project(Quadrille VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "$0: no version in CMakeLists.txt's project()" >&2; exit 1; }
# The commit's time stands for every file time: dpkg-deb and CPack take it from here.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
    { echo "$0: not a git checkout: a release is made from a commit" >&2; exit 1; }
export SOURCE_DATE_EPOCH
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "WARNING: the checkout has changes that are not committed: dist/ will not be the commit's"
fi
# Zip keeps local times: one time zone, one sort order and the same file modes for every run.
export TZ=UTC LC_ALL=C
umask 022
jobs=$(nproc)
dist=$PWD/dist
rm -rf dist.new
mkdir dist.new

# --- Debian packages ----------------------------------------------------------------------------
# cpack builds every target of its build folder first, so the packages come from builds of the
# game alone: build/play (configured as tools/play.sh does) and build/deb-ARCH.
stage "amd64 package"
if [ ! -f build/play/CMakeCache.txt ]; then
    cmake -S . -B build/play -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build build/play -j "$jobs"
rm -rf build/release-packages
cpack --config build/play/CPackConfig.cmake -G DEB -B build/release-packages/amd64 >/dev/null
cp "build/release-packages/amd64/quadrille_${version}_amd64.deb" dist.new/

# The ARM packages: the same build against Debian 12 of each architecture, with Debian's
# hardening flags for it, and Depends worked out by dpkg-shlibdeps from those packages' own
# symbol files (tools/cross-depends.sh).
declare -A triplet=([arm64]=aarch64-linux-gnu [armhf]=arm-linux-gnueabihf)
for arch in arm64 armhf; do
    stage "$arch package"
    sysroot=build/$arch-bookworm-sysroot
    tools/arm-sysroot.sh "$sysroot" "$arch" bookworm libsdl1.2-dev libstdc++-12-dev
    build=build/deb-$arch
    if [ ! -f "$build/CMakeCache.txt" ]; then
        DEB_HOST_ARCH=$arch cmake -S . -B "$build" \
            -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux.cmake \
            -DQUADRILLE_ARM_PREFIX="${triplet[$arch]}-" -DQUADRILLE_ARM_SYSROOT="$PWD/$sysroot" \
            -DCMAKE_BUILD_TYPE=Release -DQUADRILLE_STATIC_SDL=OFF -DQUADRILLE_HARDENING=ON \
            -DQUADRILLE_WERROR=ON -DBUILD_TESTING=OFF >/dev/null
    fi
    cmake --build "$build" -j "$jobs"
    depends=$(tools/cross-depends.sh "$arch" "$build/quadrille" "build/$arch-bookworm-libs")
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "build/release-packages/$arch" \
        -D CPACK_DEBIAN_PACKAGE_ARCHITECTURE="$arch" -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF \
        -D CPACK_DEBIAN_PACKAGE_DEPENDS="libsdl1.2-compat, $depends" >/dev/null
    cp "build/release-packages/$arch/quadrille_${version}_$arch.deb" dist.new/
done

# --- The PortMaster port ------------------------------------------------------------------------
# Built as tools/test-handheld.sh builds it (the same sysroots and build folders), the game
# alone.
handheldRoots="libsdl1.2-dev libsdl2-dev libpng-dev libgtest-dev libgmock-dev libstdc++-10-dev"
declare -A debianArch=([aarch64]=arm64 [armhf]=armhf)
declare -A prefix=([aarch64]=aarch64-linux-gnu- [armhf]=arm-linux-gnueabihf-)
for arch in aarch64 armhf; do
    stage "$arch program for the port"
    # shellcheck disable=SC2086 # the roots are a list of package names
    tools/arm-sysroot.sh "build/$arch-sysroot" "${debianArch[$arch]}" bullseye $handheldRoots
    if [ ! -f "build/$arch/CMakeCache.txt" ]; then
        cmake -S . -B "build/$arch" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux.cmake \
            -DQUADRILLE_ARM_PREFIX="${prefix[$arch]}" \
            -DQUADRILLE_ARM_SYSROOT="$PWD/build/$arch-sysroot" -DCMAKE_BUILD_TYPE=Release \
            -DQUADRILLE_STATIC_SDL=OFF -DQUADRILLE_WERROR=ON >/dev/null
    fi
    cmake --build "build/$arch" --target quadrille -j "$jobs"
done
stage "the port"
tools/handheld-sdl.sh build/handheld-sdl aarch64=build/aarch64-sysroot armhf=build/armhf-sysroot
tools/handheld-port.sh build/handheld build/aarch64 build/armhf build/handheld-sdl
cp build/handheld/quadrille.zip dist.new/

# --- The browser ----------------------------------------------------------------------------------
stage "the site and the one-file page"
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
tools/web-sdl.sh build/web-sdl
if [ ! -f build/web/CMakeCache.txt ]; then
    # As tools/test-web.sh configures it, so that each reuses the other's build.
    emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release -DQUADRILLE_WERROR=ON \
        -DQUADRILLE_WEB_SDL="$PWD/build/web-sdl" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" >/dev/null
fi
cmake --build build/web --target quadrille quadrille_site_app quadrille_one_file -j "$jobs"
rm -rf build/release-site
mkdir build/release-site
# The site's files by name, so that nothing else that may lie in the folder is published.
for file in index.html index.js index.wasm manifest.webmanifest service-worker.js \
    icon-192.png icon-512.png icon-maskable-192.png icon-maskable-512.png; do
    install -m 644 "build/web/site/$file" build/release-site/
done
# Names sorted, each file's time the commit's, the modes they were installed with.
tools/pack-zip.sh build/release-site "dist.new/quadrille-$version-web.zip"
install -m 644 build/web/quadrille.html "dist.new/quadrille-$version.html"

# --- Checksums ------------------------------------------------------------------------------------
stage "checksums"
# Every file of the release, whatever kinds of download it holds.
mapfile -t downloads < <(cd dist.new && find . -maxdepth 1 -type f -printf '%P\n' | sort)
(cd dist.new && sha256sum -- "${downloads[@]}" >SHA256SUMS)
find dist.new -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
rm -rf "$dist"
mv dist.new "$dist"
(cd "$dist" && ls -l --time-style=+ -- * | awk '{ printf "%10d  %s\n", $5, $NF }')
stage "done: dist/ for Quadrille $version"
