#!/usr/bin/env bash
# Draws every screenshot of the level and its windows into OUT (default ./shots),
# from the build in BUILD (default build/release), each on a fresh data folder.
# Used to check that a change of the renderer or the painters leaves the pictures alone.
set -euo pipefail
BUILD=${BUILD:-build/release}
OUT=$(realpath -m "${1:-shots}")
mkdir -p "$OUT"
export SDL_AUDIODRIVER=dummy
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
shot() {
  local name=$1; shift
  "$BUILD/app/zerafin" --data-dir "$tmp/$name" --screenshot "$OUT/$name.png" "$@" >/dev/null 2>&1 ||
    { echo "shots: $name failed" >&2; exit 1; }
}
shot level-play --frames 500 --level 12 --autoplay reset
shot level-start --frames 30 --level 1
shot lesson-guide --frames 130 --level 1
shot window-win --frames 30 --level 7 --autoplay win
shot window-chance --frames 150 --level 20 --autoplay collide
shot window-loss --frames 200 --level 3 --autoplay win,retry,idle
shot window-loss-broken --frames 200 --level 3 --autoplay collide
ZERAFIN_WINDOW_SHOTS="$OUT" "$BUILD/tests/test_art" --gtest_filter='Windows*' >/dev/null
ls "$OUT"
