#!/usr/bin/env bash
# Builds the Debian packages (kosmar, the game; kosmar-data, its packs) from a clean copy of the
# sources and checks them with lintian. Installs Debian's packaging tools and the build
# dependencies first (nothing when they are present). The copy and the results go to the folder
# given (default build/deb), which must lie outside the sources or under build/:
#
#   bash scripts/build-deb.sh [FOLDER]     # then: apt-get install FOLDER/kosmar*_*.deb
#
# DEB_BUILD_OPTIONS passes through (nocheck skips the short start of the built game).
set -euo pipefail
cd "$(dirname "$0")/.."
source=$(pwd)
out=$(realpath -m "${1:-build/deb}")
case "$out/" in
  "$source/build/"*) ;;
  "$source/"*) echo "build-deb: $out lies in the sources; give a folder outside them or under build/" >&2; exit 2 ;;
esac

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
tools=(dpkg-dev debhelper lintian git)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
updated=no
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update
  updated=yes
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
if ! dpkg-checkbuilddeps >/dev/null 2>&1; then
  [ $updated = yes ] || $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get build-dep -y --no-install-recommends "$source"
fi

# A clean copy: the files git knows (tracked, or new and not ignored), none of the build folders.
version=$(dpkg-parsechangelog -S Version)
copy="$out/kosmar-$version"
rm -rf "$copy"
rm -f "$out"/kosmar_* "$out"/kosmar-data_*
mkdir -p "$copy"
git ls-files -z --cached --others --exclude-standard |
  tar --null -T - --ignore-failed-read -cf - 2>/dev/null | tar -xf - -C "$copy"

(cd "$copy" && dpkg-buildpackage -us -uc "-j${KOSMAR_JOBS:-4}")
# The build's own check ends what it starts; this holds it to that.
bash scripts/still-running.sh "$copy" ||
  { echo "build-deb: the processes above were started by the package build and outlived it" >&2; exit 1; }
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
echo "== lintian"
lintian --fail-on error --display-info "$out/kosmar_${version}_${arch}.changes"
echo "build-deb: packages in $out:"
ls "$out"/*.deb
