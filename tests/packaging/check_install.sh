#!/bin/sh
# `cmake --install` lays out the editor, its desktop integration and the player
# library under a prefix, and what it installed runs from there.
#   check_install.sh BUILD_FOLDER
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

[ "$(readlink "$prefix/bin/quavrel")" = ../lib/quavrel/quavrel ] || fail "bin/quavrel is not the relative link"
[ -x "$prefix/lib/quavrel/quavrel" ] || fail "no editor in lib/quavrel"
while read -r skin; do
  [ -f "$prefix/lib/quavrel/$skin" ] || fail "skin file $skin missing"
done <"$build/skin-files.txt"
for f in bin/quavrel-render lib/libplinket.so.1 include/plinket.h lib/pkgconfig/plinket.pc \
         share/applications/org.quavrel.Quavrel.desktop share/metainfo/org.quavrel.Quavrel.metainfo.xml \
         share/mime/packages/quavrel.xml; do
  [ -e "$prefix/$f" ] || fail "$f missing"
done
# Each icon is a PNG of its size: the width and height of its IHDR chunk.
for n in 16 22 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${n}x${n}/apps/quavrel.png"
  [ -f "$icon" ] || fail "no ${n}x${n} icon"
  size=$(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
  [ "$size" = "${n}x${n}" ] || fail "the ${n}x${n} icon is $size"
done
desktop-file-validate "$prefix/share/applications/org.quavrel.Quavrel.desktop"

# The installed player finds the installed library (through its run path).
version=$(env -u LD_LIBRARY_PATH "$prefix/bin/quavrel-render" --version)
[ "$version" = "quavrel-render $(sed -n 's/^Version: //p' "$prefix/lib/pkgconfig/plinket.pc")" ] ||
  fail "quavrel-render --version says '$version'"
"$prefix/bin/quavrel-render" "$build/examples/neon_drive.zvs" --info | grep -q '"NEON DRIVE"  8 channels  125 BPM' ||
  fail "the installed quavrel-render cannot read a song"
# A host builds against the installed header and library through plinket.pc.
cat >"$prefix/host.cpp" <<'CPP'
#include <plinket.h>
int main() { return PlankitCheck(nullptr, 0) ? 1 : 0; }
CPP
# A library built with the sanitizers needs the host built with them too.
sanitizers=
if ldd "$prefix/lib/libplinket.so.1" | grep -q libasan; then sanitizers=-fsanitize=address,undefined; fi
PKG_CONFIG_PATH="$prefix/lib/pkgconfig" g++ $sanitizers "$prefix/host.cpp" -o "$prefix/host" \
  $(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs plinket)
LD_LIBRARY_PATH="$prefix/lib" "$prefix/host" || fail "the host built against plinket.pc does not run"
echo "installed under a prefix: editor, skin, link, icons, desktop files, library and quavrel-render"
