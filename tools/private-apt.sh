#!/usr/bin/env bash
# Apt on a private state folder, for the scripts that take packages from Debian's archive for
# another build (arm-sysroot.sh, cross-depends.sh, handheld-sdl.sh, web-sdl.sh): the machine's
# own package setup is not changed, and only its list of archives is read, for their addresses.
# Sourced.
#
# quadrille_private_apt DIR SOURCES-LINE... makes DIR's state, status, cache and sources list
# and sets aptOptions for apt-get.
#
# quadrille_debian_mirror and quadrille_debian_security_mirror print the address of Debian's
# archive and of its security archive as this machine's apt is set up to use them (a local
# mirror, say): the URIs of the entry for the machine's own release (and its -updates), or for
# its -security suite, in the deb822 files (sources.list.d/*.sources) or the one-line lists
# (sources.list, sources.list.d/*.list). QUADRILLE_DEBIAN_MIRROR and
# QUADRILLE_DEBIAN_SECURITY_MIRROR, when set, are taken instead. With neither, they stop the
# script with one line saying so. QUADRILLE_APT_SOURCES (files and folders, space-separated)
# reads other lists than the machine's, for the tests.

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

# The machine's archive entries, one "URI SUITE" line each, enabled ones of type deb or
# deb-src only: from the one-line lists and the deb822 files, in the order apt reads them.
quadrille_apt_entries() {
    local lists=${QUADRILLE_APT_SOURCES:-} list file partsDir=""
    if [ -z "$lists" ]; then
        local listFile=/etc/apt/sources.list
        partsDir=/etc/apt/sources.list.d
        if command -v apt-config >/dev/null; then
            eval "$(apt-config shell listFile Dir::Etc::SourceList/f partsDir Dir::Etc::SourceParts/d)"
        fi
        lists="$listFile ${partsDir%/}"
    fi
    for list in $lists; do
        if [ -d "$list" ]; then
            for file in "$list"/*.list "$list"/*.sources; do
                [ -f "$file" ] && quadrille_apt_file_entries "$file"
            done
        elif [ -f "$list" ]; then
            quadrille_apt_file_entries "$list"
        fi
    done
    return 0
}

quadrille_apt_file_entries() {
    case $1 in
    *.sources)
        # deb822: stanzas apart by blank lines, fields continued on indented lines.
        awk '
            function flush() {
                if (types ~ /(^| )deb(-src)?( |$)/ && tolower(enabled) != "no") {
                    n = split(uris, u, " "); m = split(suites, s, " ")
                    for (i = 1; i <= n; i++) for (j = 1; j <= m; j++) print u[i], s[j]
                }
                types = uris = suites = field = ""; enabled = "yes"
            }
            BEGIN { enabled = "yes" }
            /^#/ { next }
            /^[ \t]*$/ { flush(); next }
            /^[ \t]/ { value = $0; sub(/^[ \t]+/, "", value); add(field, value); next }
            {
                field = tolower($0); sub(/:.*/, "", field)
                value = $0; sub(/^[^:]*:[ \t]*/, "", value); add(field, value)
            }
            function add(f, v) {
                if (f == "types") types = types " " v
                else if (f == "uris") uris = uris " " v
                else if (f == "suites") suites = suites " " v
                else if (f == "enabled") enabled = v
            }
            END { flush() }
        ' "$1"
        ;;
    *)
        # One line an entry: deb [options] URI SUITE COMPONENT...
        sed -e 's/#.*//' -e 's/\[[^]]*\]//' "$1" |
            awk '$1 == "deb" || $1 == "deb-src" { if (NF >= 3) print $2, $3 }'
        ;;
    esac
}

# The machine's own release (bookworm on Debian 12), whose entries name the archive.
quadrille_own_release() {
    local VERSION_CODENAME=""
    # shellcheck disable=SC1091 # the machine's own file
    [ -f /etc/os-release ] && . /etc/os-release
    echo "${QUADRILLE_OWN_RELEASE:-$VERSION_CODENAME}"
}

# quadrille_archive_uri WHAT VARIABLE SUITE...: the first URI (without its trailing slash)
# of an entry for one of the suites, or one line naming the override VARIABLE and a failure.
quadrille_archive_uri() {
    local what=$1 variable=$2 uri
    shift 2
    uri=$(quadrille_apt_entries | awk -v suites=" $* " '
        index(suites, " " $2 " ") && $1 ~ /^(https?|file):/ { print $1; exit }')
    if [ -z "$uri" ]; then
        echo "$(basename "$0"): this machine's apt sources name no $what (an entry for $*" \
            "in ${QUADRILLE_APT_SOURCES:-/etc/apt/sources.list or sources.list.d}); set $variable" >&2
        return 1
    fi
    echo "${uri%/}"
}

quadrille_debian_mirror() {
    if [ -n "${QUADRILLE_DEBIAN_MIRROR:-}" ]; then
        echo "$QUADRILLE_DEBIAN_MIRROR"
        return
    fi
    local release
    release=$(quadrille_own_release)
    quadrille_archive_uri "Debian archive" QUADRILLE_DEBIAN_MIRROR \
        "${release:-(no release in /etc/os-release)}" "$release-updates"
}

quadrille_debian_security_mirror() {
    if [ -n "${QUADRILLE_DEBIAN_SECURITY_MIRROR:-}" ]; then
        echo "$QUADRILLE_DEBIAN_SECURITY_MIRROR"
        return
    fi
    local release
    release=$(quadrille_own_release)
    # Debian 10 and older named the security suite RELEASE/updates.
    quadrille_archive_uri "Debian security archive" QUADRILLE_DEBIAN_SECURITY_MIRROR \
        "${release:-(no release in /etc/os-release)}-security" "$release/updates"
}
