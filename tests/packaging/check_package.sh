#!/bin/sh
# `cpack -G DEB` builds a package with the dependencies dpkg-shlibdeps finds, the
# whole installation under /usr, and an editor that starts from it.
#   check_package.sh BUILD_FOLDER
set -eu
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack failed"; }
deb=$(ls "$scratch"/out/quavrel_*_*.deb)

control=$(dpkg-deb -f "$deb" Package Depends Section)
echo "$control"
for dependency in libsdl2-2.0-0 libstdc++6 libc6; do
  echo "$control" | grep -q "^Depends:.*$dependency" || fail "Depends lacks $dependency"
done
dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -q shlibs || fail "no shlibs file for libplinket.so.1"

files=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for f in ./usr/bin/quavrel ./usr/bin/quavrel-render ./usr/lib/quavrel/quavrel ./usr/lib/quavrel/device.tga \
         ./usr/lib/quavrel/chars.tga ./usr/lib/libplinket.so.1 ./usr/include/plinket.h \
         ./usr/lib/pkgconfig/plinket.pc ./usr/share/applications/org.quavrel.Quavrel.desktop \
         ./usr/share/metainfo/org.quavrel.Quavrel.metainfo.xml ./usr/share/mime/packages/quavrel.xml \
         ./usr/share/icons/hicolor/256x256/apps/quavrel.png ./usr/share/icons/hicolor/16x16/apps/quavrel.png; do
  echo "$files" | grep -qx "$f" || fail "the package lacks $f"
done

# Unpacked into a folder, the editor starts through its link and keeps running.
dpkg -x "$deb" "$scratch/root"
[ "$(readlink "$scratch/root/usr/bin/quavrel")" = ../lib/quavrel/quavrel ] || fail "bad link"
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run missing: the editor was not started"
  exit 0
fi
cat >"$scratch/start.sh" <<'SH'
"$1" & pid=$!
sleep 1.5
if ! kill -0 $pid 2>/dev/null; then wait $pid; echo "the editor ended early (status $?)"; exit 1; fi
found=$(xdotool search --name '^Quavrel$' 2>/dev/null | head -n 1)
kill $pid
wait $pid || true
[ -n "$found" ] || { echo "no Quavrel window"; exit 1; }
SH
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  sh "$scratch/start.sh" "$scratch/root/usr/bin/quavrel" || fail "the unpacked editor did not start"
echo "the package installs everything under /usr and its editor starts"
