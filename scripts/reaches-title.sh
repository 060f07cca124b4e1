#!/usr/bin/env bash
# Starts a built or installed game from / on SDL's dummy drivers and waits until it has drawn the
# title screen's text, which needs the fonts from its packs: a game that did not find them stops
# before. It must neither stop by itself nor say anything. The wait ends as soon as the text is
# there; its bound (two minutes) only keeps a broken game from hanging the check, so a busy
# machine slows the check, never fails it. The game is ended before the check returns, however
# it ends.
# Usage: bash scripts/reaches-title.sh WHAT COMMAND [ARG...]   (WHAT names the game in messages)
set -uo pipefail
what="$1"
shift
run=$(mktemp -d)
pid=""
# The subshell only changes the folder: exec makes the game (or a launcher that execs it) the
# very process whose id is kept, so the signal below reaches the game, not a shell above it.
(cd / && KOSMAR_TEXT_LOG="$run/texts" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec "$@" \
   >/dev/null 2>"$run/said") &
pid=$!
# Ends the game: SIGTERM, which it answers by quitting; SIGKILL when it is still there after a
# minute, so that not even a hung game outlives the check.
end_game() {
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
  kill "$pid" 2>/dev/null
  local waited=0
  while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 600 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  local outlived=no
  kill -0 "$pid" 2>/dev/null && { kill -KILL "$pid" 2>/dev/null; outlived=yes; }
  wait "$pid" 2>/dev/null
  pid=""
  [ $outlived = no ]
}
trap 'end_game; rm -rf "$run"' EXIT
fail() { echo "$what $*" >&2; exit 1; }
waited=0
until grep -q '^text' "$run/texts" 2>/dev/null; do
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" 2>/dev/null
    code=$?
    pid=""
    # 128 + N: ended by signal N (a crash is 134 or 139).
    fail "stopped by itself (exit status $code): $(cat "$run/said")"
  fi
  [ "$waited" -lt 1200 ] || fail "drew no text in two minutes"
  sleep 0.1
  waited=$((waited + 1))
done
end_game || fail "outlived SIGTERM by a minute"
[ ! -s "$run/said" ] || fail "said: $(cat "$run/said")"
