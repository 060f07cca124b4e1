#!/usr/bin/env bash
# Checks the Debian packages as a player meets them, in a Debian 12 root of their own (made with
# debootstrap from Debian's archive when ROOT does not hold one yet): installs them with apt,
# starts the installed game as an ordinary user, flies sector 1 with the test pilot on the
# installed game (the replay program playing as /usr/games/kosmar), looks for the save in the
# player's data folder, continues from it, then removes the packages and lists what is left.
#
#   bash scripts/check-deb.sh ROOT [PACKAGES]    # PACKAGES: build-deb.sh's folder, build/deb
#
# Run as root, outside the test command; ROOT should lie outside the sources.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: bash scripts/check-deb.sh ROOT [PACKAGES]" >&2; exit 2; }
root=$(realpath -m "$1")
debs=$(realpath "${2:-build/deb}")
fail() { echo "check-deb: $*" >&2; exit 1; }
ls "$debs"/kosmar_*.deb "$debs"/kosmar-data_*.deb >/dev/null || fail "no packages in $debs"

if [ ! -e "$root/etc/debian_version" ]; then
  command -v debootstrap >/dev/null ||
    { apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y debootstrap; }
  debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
fi

# The replay program, built in release mode beside the game's own release build (which
# scripts/play.sh configures without the tests the program belongs to).
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOSMAR_TESTS=ON -DKOSMAR_BENCH=OFF >/dev/null
cmake --build build/release --target kosmar_replay -j 4 >/dev/null

work=/tmp/kosmar-check
rm -rf "$root$work"
mkdir -p "$root$work"
cp "$debs"/kosmar_*.deb "$debs"/kosmar-data_*.deb build/release/bin/kosmar_replay \
  tests/install/deb/*.replay "$root$work/"
mountpoint -q "$root/proc" || mount -t proc proc "$root/proc"
mountpoint -q "$root/dev/pts" || mount -t devpts devpts "$root/dev/pts"
trap 'umount "$root/dev/pts" "$root/proc" 2>/dev/null || true' EXIT
# Nothing the check starts in the root, nor the replay program, may outlive it.
nothing_left() {
  bash scripts/still-running.sh --since $$ "$root" "$(pwd)/build" ||
    fail "the processes above were started by the check and outlived it"
}

in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin:/usr/games LANG=C.UTF-8 "$@"; }
# The player: an ordinary user with a home and a clean environment.
as_player() {
  chroot --userspec=player:player "$root" env -i HOME=/home/player \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/games LANG=C.UTF-8 "$@"
}
listing() {
  in_root find / -xdev \( -path /proc -o -path /tmp -o -path /var/cache -o -path /var/lib/apt \
    -o -path /var/lib/dpkg -o -path /var/log -o -path /run \) -prune -o -print | sort
}

in_root id player >/dev/null 2>&1 || in_root useradd --create-home --shell /bin/bash player
in_root apt-get update -qq
listing >"$root$work/before.txt"

echo "== apt-get install ./kosmar_*.deb ./kosmar-data_*.deb"
in_root sh -c "cd $work && DEBIAN_FRONTEND=noninteractive apt-get install -y ./kosmar_*.deb ./kosmar-data_*.deb"
echo "== installed files"
in_root dpkg -L kosmar kosmar-data | sort -u

echo "== the installed game started by the player (SDL's dummy drivers, 3 s)"
set +e
out=$(as_player sh -c 'cd / && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -k 60 3 /usr/games/kosmar 2>&1')
code=$?
set -e
[ $code -eq 124 ] || fail "the installed game stopped by itself ($code): $out"
[ -z "$out" ] || fail "the installed game said: $out"
echo "ran until stopped, said nothing"

echo "== sector 1 flown by the test pilot as the game in /usr/games"
as_player "$work/kosmar_replay" --game-folder /usr/games --record "$work/fly_sector.replay" \
  /tmp/fly_sector.txt
tail -n 1 "$root/tmp/fly_sector.txt" | cut -c1-160
saves=/home/player/.local/share/kosmar
in_root ls -l "$saves"
[ -s "$root$saves/Kosmar.sav" ] || fail "no save in $saves"
[ "$(in_root ls /usr/games)" = kosmar ] || fail "something was written beside the game"

echo "== continued from the save"
as_player "$work/kosmar_replay" --game-folder /usr/games --record "$work/continue.replay" \
  /tmp/continue.txt
last=$(tail -n 1 "$root/tmp/continue.txt")
echo "$last" | cut -c1-160
case "$last" in *"screen sector"*"| sector 2 |"*) ;; *) fail "continuing did not reach sector 2" ;; esac

echo "== apt-get remove kosmar kosmar-data"
in_root sh -c "DEBIAN_FRONTEND=noninteractive apt-get remove -y kosmar kosmar-data"
for f in /usr/games/kosmar /usr/share/games/kosmar /usr/share/applications/kosmar.desktop \
         /usr/share/man/man6/kosmar.6.gz; do
  [ ! -e "$root$f" ] || fail "$f is still there"
done
# With the libraries apt brought in gone as well, all that differs from before is the player's.
in_root sh -c "DEBIAN_FRONTEND=noninteractive apt-get autoremove -y --purge" >/dev/null
listing >"$root$work/after.txt"
echo "== left behind (the tree after removal against before installing)"
diff "$root$work/before.txt" "$root$work/after.txt" || true
left=$(diff "$root$work/before.txt" "$root$work/after.txt" | grep -v "^[<>] /home/player/\.local" |
  grep '^[<>]' || true)
[ -z "$left" ] || fail "more than the player's saves changed: $left"
nothing_left
echo "check-deb: ok"
