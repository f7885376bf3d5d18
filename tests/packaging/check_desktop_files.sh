#!/bin/sh
# The desktop entry, the AppStream description and the file types pass their
# validators, and the types find Quavrel's files by name and by their first bytes.
#   check_desktop_files.sh SOURCE_FOLDER/packaging
set -eu
folder=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

desktop-file-validate "$folder/org.quavrel.Quavrel.desktop"
appstreamcli validate --no-net "$folder/org.quavrel.Quavrel.metainfo.xml"

mkdir -p "$scratch/mime/packages"
cp "$folder/quavrel-mime.xml" "$scratch/mime/packages/quavrel.xml"
update-mime-database "$scratch/mime" 2>"$scratch/update.log" || { cat "$scratch/update.log"; exit 1; }
for glob in song:zvs instrument:zvi pattern:zvp; do
  grep -qx "50:application/x-quavrel-${glob%%:*}:\*.${glob#*:}" "$scratch/mime/globs2" ||
    { echo "no glob *.${glob#*:}"; exit 1; }
done
# The compiled magic: each version as two little-endian bytes at offset 0
# (3457 = 81 0D, 3456 = 80 0D, 1235 = D3 04, 1234 = D2 04).
magic=$(od -An -tx1 -v "$scratch/mime/magic" | tr -d ' \n')
for bytes in 810d 800d d304 d204; do
  case "$magic" in
    *3e303d0002${bytes}*) ;;
    *) echo "the magic lacks $bytes"; exit 1 ;;
  esac
done
echo "desktop entry, metainfo and file types are valid"
