#!/usr/bin/env bash
# Apt on a private state folder, for the scripts that take packages from Debian's archive for
# another build (arm-sysroot.sh, web-sdl.sh): the machine's own package setup is neither read
# nor changed. Sourced; quadrille_private_apt DIR SOURCES-LINE... makes DIR's state, status,
# cache and sources list and sets aptOptions for apt-get.

quadrille_private_apt() {
    local dir=$1
    shift
    mkdir -p "$dir/state/lists/partial" "$dir/cache/archives/partial" "$dir/parts"
    : >"$dir/status"
    printf '%s\n' "$@" >"$dir/sources.list"
    # shellcheck disable=SC2034 # read by the script that sources this one
    aptOptions=(
        -o "Dir::State=$dir/state" -o "Dir::State::status=$dir/status"
        -o "Dir::Cache=$dir/cache" -o "Dir::Etc::SourceList=$dir/sources.list"
        -o "Dir::Etc::SourceParts=$dir/parts" -o "Debug::NoLocking=1"
        # As root, apt would hand the downloads to its _apt user, who cannot write here.
        -o "APT::Sandbox::User=$(id -un)"
    )
}
