#!/usr/bin/env bash
# Remakes the README's pictures (docs/title.png, docs/match.png, docs/result.png) from the
# game's real frames: one run of the program on the tests' platform saves the title menu, a
# match half played and the result banner, and artgen turns each into a PNG at twice the size.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
quadrille_install test
quadrille_configure_test
cmake --build build/test --target artgen readme_pictures_tests -j "$(nproc)"
frames=build/test/test-output
rm -f "$frames"/readme-title.bmp "$frames"/readme-match.bmp "$frames"/readme-result.bmp
SDL_VIDEODRIVER=dummy build/test/tests/readme_pictures_tests --gtest_brief=1
mkdir -p docs
for picture in title match result; do
    build/test/tools/artgen --png "$frames/readme-$picture.bmp" "docs/$picture.png" --scale 2
done
echo "docs/title.png, docs/match.png and docs/result.png remade"
