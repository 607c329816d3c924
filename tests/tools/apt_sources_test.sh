#!/usr/bin/env bash
# The archive addresses that tools/private-apt.sh reads from a machine's apt sources, for the
# scripts that take packages from Debian's archive: from deb822 files and one-line lists, the
# entry for the machine's release and the one for its security suite, past commented, disabled
# and other archives' entries; the override variables first; one line naming the variable to
# set, and a failure, when no entry is there.
#
#   tests/tools/apt_sources_test.sh
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QUADRILLE_OWN_RELEASE=bookworm
unset QUADRILLE_DEBIAN_MIRROR QUADRILLE_DEBIAN_SECURITY_MIRROR
failed=0

# A machine with a local mirror, deb822 style, behind a disabled entry and another archive's.
mkdir -p "$work/deb822/sources.list.d"
cat >"$work/deb822/sources.list.d/a-other.sources" <<'END'
Types: deb
URIs: https://packages.example.com/node
Suites: nodistro
Components: main

Types: deb
URIs: http://old.example.org/debian
Suites: bookworm
Enabled: no
END
cat >"$work/deb822/sources.list.d/debian.sources" <<'END'
# The mirror of this site
Types: deb deb-src
URIs: http://mirror.example.net/debian/
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://mirror.example.net/debian-security
Suites:
 bookworm-security
Components: main
END
# The same in one-line lists, with options and comments.
mkdir -p "$work/lines/sources.list.d"
cat >"$work/lines/sources.list" <<'END'
# deb http://commented.example.org/debian bookworm main
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://lines.example.net/debian bookworm main
END
echo "deb http://lines.example.net/security bookworm-security main contrib" \
    >"$work/lines/sources.list.d/security.list"
# A machine whose apt knows no Debian archive.
mkdir -p "$work/none"
echo "deb https://packages.example.com/tools stable main" >"$work/none/sources.list"

# case: sources, variables, wanted archive, wanted security archive (FAIL: must fail)
cases=(
    "deb822|$work/deb822/sources.list $work/deb822/sources.list.d||http://mirror.example.net/debian|http://mirror.example.net/debian-security"
    "one-line|$work/lines/sources.list $work/lines/sources.list.d||http://lines.example.net/debian|http://lines.example.net/security"
    "overrides|$work/none/sources.list|QUADRILLE_DEBIAN_MIRROR=http://given/debian QUADRILLE_DEBIAN_SECURITY_MIRROR=http://given/security|http://given/debian|http://given/security"
    "none|$work/none/sources.list||FAIL|FAIL"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name sources variables wanted wantedSecurity <<<"$entry"
    for kind in mirror security_mirror; do
        want=$wanted
        [ "$kind" = mirror ] || want=$wantedSecurity
        # shellcheck disable=SC2086 # the variables are a list of assignments
        got=$(env QUADRILLE_APT_SOURCES="$sources" $variables bash -c \
            ". '$root/tools/private-apt.sh'; quadrille_debian_$kind" 2>"$work/err")
        status=$?
        if [ "$want" = FAIL ]; then
            variable=QUADRILLE_DEBIAN_MIRROR
            [ "$kind" = mirror ] || variable=QUADRILLE_DEBIAN_SECURITY_MIRROR
            if [ $status -eq 0 ] || [ "$(wc -l <"$work/err")" -ne 1 ] ||
                ! grep -q "set $variable\$" "$work/err"; then
                echo "FAIL: $name: $kind: status $status, printed '$got', said: $(cat "$work/err")"
                failed=1
            fi
        elif [ $status -ne 0 ] || [ "$got" != "$want" ]; then
            echo "FAIL: $name: $kind is '$got' (status $status, $(cat "$work/err")), not $want"
            failed=1
        fi
    done
done
[ $failed -eq 0 ] || exit 1
echo "PASS: the archive and the security archive from deb822 files and one-line lists, the" \
    "overrides first, one line naming the variable when apt names no archive"
