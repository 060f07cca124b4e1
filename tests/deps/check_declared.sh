#!/usr/bin/env bash
# Holds every file the build reads from outside the sources (the faces the asset generator
# listed) to a Debian package that the project declares: each must be owned (dpkg -S) by a
# package that scripts/install-deps.sh installs and, with --build-depends, by one that
# debian/control's Build-Depends names. A file that this machine has only because some other
# package pulled its own in would otherwise build here and fail on a fresh machine.
#
#   bash tests/deps/check_declared.sh LIST [--install-deps FILE] [--build-depends CONTROL]
set -euo pipefail
list="$1"
shift
fail() { echo "declared: $*" >&2; exit 1; }
[ -s "$list" ] || fail "no files listed in $list"

# install-deps.sh's PACKAGES=( ... ) array, one name a line.
install_deps() {
  sed -n '/^PACKAGES=(/,/)/{s/#.*//;s/PACKAGES=(//;s/)//;p}' "$1" | tr -s ' \t' '\n' | sed '/^$/d'
}
# The Build-Depends fields of a control file, one name a line: alternatives, versions,
# architectures and profiles dropped.
build_depends() {
  awk '/^Build-Depends(-Arch|-Indep)?:/ {on = 1; sub(/^[^:]*:/, ""); print; next}
       /^[^ \t]/ {on = 0}
       on {print}' "$1" |
    tr ',|' '\n\n' | sed 's/([^)]*)//g; s/\[[^]]*\]//g; s/<[^>]*>//g; s/:any//; s/[[:space:]]//g' |
    sed '/^$/d'
}

declare -A lists=()
while [ $# -gt 0 ]; do
  case "$1" in
    --install-deps) lists["$2 (PACKAGES)"]=$(install_deps "$2") ;;
    --build-depends) lists["$2 (Build-Depends)"]=$(build_depends "$2") ;;
    *) fail "unknown option $1" ;;
  esac
  shift 2
done
for name in "${!lists[@]}"; do
  [ -n "${lists[$name]}" ] || fail "no package names read from $name"
done

mapfile -t files <"$list"
# One dpkg call for all of them: it reads its file lists once. Lines are "pkg[, pkg]: path";
# diversions are told apart by their own wording.
owners=$(dpkg -S "${files[@]}" 2>/dev/null | grep -v '^diversion by ' || true)
bad=0
for file in "${files[@]}"; do
  [ -e "$file" ] || { echo "declared: $file is read by the build but is not on this machine" >&2; bad=1; continue; }
  packages=$(awk -v f="$file" '{i = index($0, ": "); if (substr($0, i + 2) == f) print substr($0, 1, i - 1)}' \
               <<<"$owners" | tr ',' '\n' | sed 's/:.*//; s/[[:space:]]//g' | sed '/^$/d')
  if [ -z "$packages" ]; then
    echo "declared: $file is read by the build and owned by no Debian package" >&2
    bad=1
    continue
  fi
  for name in "${!lists[@]}"; do
    found=no
    for p in $packages; do
      grep -qxF "$p" <<<"${lists[$name]}" && found=yes
    done
    [ $found = yes ] || { echo "declared: $file is read by the build; its package $(echo $packages) is not in $name" >&2; bad=1; }
  done
done
[ $bad = 0 ] || exit 1
echo "declared: ${#files[@]} files read from the system, each from a declared package"
