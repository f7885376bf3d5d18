#!/usr/bin/env bash
# Installs the Debian packages the project needs, and nothing when they are all
# present (a quick dpkg check, no apt-get call). Runs apt-get as root, through
# sudo when not root.
#   scripts/install-deps.sh          build, run and test
#   scripts/install-deps.sh fuzz     also the clang fuzzing tool chain
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libx11-dev libpng-dev
  xvfb xauth xdotool zenity sox
  imagemagick desktop-file-utils appstream shared-mime-info dpkg-dev file
)
if [[ "${1:-}" == "fuzz" ]]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null || true)
  [[ "$status" == ii* ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
if ! "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  "${as_root[@]}" apt-get update
  "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
