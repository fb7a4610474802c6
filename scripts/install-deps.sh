#!/usr/bin/env bash
# Installs what building, running and testing Quelmo need on Debian 12, and
# nothing when it is all there already. Runs apt-get as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6test6
  fonts-liberation fonts-dejavu-core
  libbenchmark-dev libsqlite3-dev libqt6sql6-sqlite
  libhunspell-dev pkgconf
  python3 python3-dbf python3-pyphen whitakers-words whitakers-words-data
  hunspell hunspell-ru hyphen-ru qt6-translations-l10n
  xvfb xauth imagemagick
  desktop-file-utils man-db groff-base
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}" >&2
"${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
