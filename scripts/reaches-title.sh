#!/usr/bin/env bash
# Starts a built or installed game from / on SDL's dummy drivers and waits until it has drawn the
# title screen's text, which needs the fonts from its packs: a game that did not find them stops
# before. It must neither stop by itself nor say anything. The wait ends as soon as the text is
# there; its bound (two minutes) only keeps a broken game from hanging the check, so a busy
# machine slows the check, never fails it.
# Usage: bash scripts/reaches-title.sh WHAT COMMAND [ARG...]   (WHAT names the game in messages)
set -uo pipefail
what="$1"
shift
fail() { echo "$what $*" >&2; exit 1; }
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
# The subshell becomes the game (exec), so the kill below reaches the game itself: killing a
# subshell that waits for it left the game running on after the check.
(cd / && KOSMAR_TEXT_LOG="$run/texts" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec "$@" \
   >/dev/null 2>"$run/said") &
pid=$!
waited=0
until grep -q '^text' "$run/texts" 2>/dev/null; do
  kill -0 "$pid" 2>/dev/null || fail "stopped by itself: $(cat "$run/said")"
  [ "$waited" -lt 1200 ] || { kill "$pid"; fail "drew no text in two minutes"; }
  sleep 0.1
  waited=$((waited + 1))
done
kill "$pid"
wait "$pid" 2>/dev/null
[ ! -s "$run/said" ] || fail "said: $(cat "$run/said")"
