#!/usr/bin/env bash
# Builds Quadrille with its tests and runs every test, the real-window ones included.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
quadrille_install test
quadrille_configure_test
cmake --build build/test -j "$(nproc)"
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
