#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a desktop needs: the game and both packs
# together in lib/kosmar, a launcher that starts it from any folder, a valid menu entry, valid
# AppStream metadata and the five icons. Then the system layout (the Debian package's) into a
# second prefix: the game in games/, its packs in share/games/kosmar, the manual page.
set -euo pipefail
build="$1" source="$2" prefix="$3"
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "install: $*" >&2; exit 1; }
for f in lib/kosmar/kosmar lib/kosmar/Graphics.paq lib/kosmar/Sound.paq bin/kosmar \
         share/applications/kosmar.desktop share/metainfo/net.tarnwillow.kosmar.metainfo.xml; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
[ -x "$prefix/bin/kosmar" ] || fail "bin/kosmar is not executable"
[ -x "$prefix/lib/kosmar/kosmar" ] || fail "lib/kosmar/kosmar is not executable"
for size in 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/kosmar.png"
  [ -s "$icon" ] || fail "missing icon $size"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  width=$(od -An -tu1 -j16 -N4 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
  [ "$width" = "$size" ] || fail "icon $size is $width pixels wide"
done
# The launcher points at the game wherever the prefix is, even through a symbolic link.
target=$(sed -n 's/^exec "\$here\/\(.*\)\/kosmar" "\$@"$/\1/p' "$prefix/bin/kosmar")
[ -x "$prefix/bin/$target/kosmar" ] || fail "the launcher does not point at the game"
grep -qx "Exec=\"$prefix/bin/kosmar\"" "$prefix/share/applications/kosmar.desktop" ||
  fail "the menu entry does not start $prefix/bin/kosmar"
# Started from another folder, the installed game finds its packs and shows its title.
bash "$source/scripts/reaches-title.sh" "the installed game" "$prefix/bin/kosmar"
desktop-file-validate "$prefix/share/applications/kosmar.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/net.tarnwillow.kosmar.metainfo.xml" >/dev/null ||
  appstreamcli validate --no-net "$prefix/share/metainfo/net.tarnwillow.kosmar.metainfo.xml"
# The install script's last words: the launcher by name when its folder is on PATH, else by
# its full path and how to put the folder on PATH.
hint=$(PATH="/usr/bin:/bin" bash "$source/scripts/path-hint.sh" "$prefix/bin")
grep -qF "$prefix/bin is not on your PATH" <<<"$hint" || fail "no word of PATH: $hint"
grep -qF "Start the game with: $prefix/bin/kosmar" <<<"$hint" || fail "no way to start it: $hint"
hint=$(PATH="/usr/bin:$prefix/bin:/bin" bash "$source/scripts/path-hint.sh" "$prefix/bin/")
grep -qF "type kosmar to play" <<<"$hint" || fail "on PATH, yet: $hint"
echo "install: layout ok in $prefix"

system="$prefix-system"
rm -rf "$system"
cmake --install "$build" --component system --prefix "$system" >/dev/null
for f in games/kosmar share/games/kosmar/Graphics.paq share/games/kosmar/Sound.paq \
         share/man/man6/kosmar.6 share/applications/kosmar.desktop \
         share/metainfo/net.tarnwillow.kosmar.metainfo.xml share/icons/hicolor/256x256/apps/kosmar.png; do
  [ -e "$system/$f" ] || fail "system layout: missing $f"
done
[ ! -e "$system/lib" ] && [ ! -e "$system/bin" ] || fail "system layout: a portable folder was installed too"
grep -qx "Exec=\"$system/games/kosmar\"" "$system/share/applications/kosmar.desktop" ||
  fail "system layout: the menu entry does not start $system/games/kosmar"
# The game in games/ finds its packs in share/games/kosmar.
bash "$source/scripts/reaches-title.sh" "the system-wide game" env -u XDG_DATA_HOME HOME="$system" "$system/games/kosmar"
echo "install: system layout ok in $system"
