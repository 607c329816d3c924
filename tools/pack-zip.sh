#!/usr/bin/env bash
# Packs every file under FOLDER into the zip ZIP, the same bytes from the same files whatever
# order the file system lists them in: names in sorted order (the C locale's), each file's time
# SOURCE_DATE_EPOCH (a release's commit time; a fixed one without it), in UTC, the modes the
# files have, no owners or extra attributes. Used by tools/release.sh (the site) and
# tools/handheld-port.sh (the port).
#
#   tools/pack-zip.sh FOLDER ZIP
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 FOLDER ZIP" >&2
    exit 2
fi
from=$1
zipFile=$(realpath -m "$2")
export TZ=UTC LC_ALL=C
rm -f "$zipFile"
find "$from" -exec touch -h -d "@${SOURCE_DATE_EPOCH:-1767225600}" {} +
(cd "$from" && find . -type f | sort | sed 's#^\./##' | zip -q -X -9 -@ "$zipFile")
