#!/usr/bin/env bash
# Fails, naming each, when a process whose executable lies in FOLDER is running: what a test or
# a package build started from its build folder must have ended before it returns. With --since
# PID only processes started after that one count (the test command passes its own, so a game
# the developer was already playing from the build folder is not taken for a leftover).
#
#   bash scripts/still-running.sh [--since PID] FOLDER...
set -uo pipefail
since=0
# The start of a process in clock ticks after boot: field 22 of /proc/PID/stat, counted after
# the command name, which may hold spaces and is closed by the last ")".
started() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  set -- $stat
  echo "${20}"
}
if [ "${1:-}" = --since ]; then
  since=$(started "$2") || { echo "still-running: no process $2" >&2; exit 2; }
  shift 2
fi
[ $# -ge 1 ] || { echo "usage: bash scripts/still-running.sh [--since PID] FOLDER..." >&2; exit 2; }
folders=()
for f in "$@"; do folders+=("$(realpath -m "$f")/"); done
found=0
for proc in /proc/[0-9]*; do
  pid=${proc#/proc/}
  [ "$pid" != $$ ] || continue
  exe=$(readlink "$proc/exe" 2>/dev/null) || continue
  for folder in "${folders[@]}"; do
    [ "${exe#"$folder"}" != "$exe" ] || continue
    start=$(started "$pid") || continue
    [ "$start" -gt "$since" ] || continue
    args=$(tr '\0' ' ' <"$proc/cmdline" 2>/dev/null)
    echo "still running: pid $pid, $exe: $args" >&2
    found=1
  done
done
[ $found = 0 ]
