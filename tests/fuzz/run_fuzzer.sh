#!/usr/bin/env bash
# Builds the fuzz target with clang in its own folder (configured once, then rebuilt only where
# something changed) and runs it for a bounded time on a copy of the committed seed inputs.
# Usage: run_fuzzer.sh SOURCE_DIR BUILD_DIR SECONDS [libFuzzer options...]
# An input that breaks a rule is saved in BUILD_DIR as crash-*; replay it with
# BUILD_DIR/tests/quadrille_fuzz FILE.
set -euo pipefail
src="$1"
build="$2"
seconds="$3"
shift 3
if [ ! -f "$build/CMakeCache.txt" ]; then
    # The fuzzer's own instrumented build: no package is made from it, so no hardening flags.
    cmake -S "$src" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQUADRILLE_FUZZ=ON -DQUADRILLE_HARDENING=OFF >/dev/null
fi
cmake --build "$build" --target quadrille_fuzz -j 2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$src/tests/fuzz/corpus/"* "$work/"
SDL_VIDEODRIVER=dummy "$build/tests/quadrille_fuzz" -max_total_time="$seconds" \
    -artifact_prefix="$build/" -print_final_stats=1 "$@" "$work"
