#!/usr/bin/env bash
# Progress written by one run of pawlo is read by the next: autoplay of three levels from an empty
# folder wins them and leaves the fourth as the current level; a later headless run in that
# folder starts there, and a run in an empty folder starts at the first level.
set -euo pipefail
pawlo=$1
dir=$(mktemp -d)
empty=$(mktemp -d)
trap 'rm -rf "$dir" "$empty"' EXIT

"$pawlo" --headless --autoplay --levels 3 --data-dir "$dir" >/dev/null
test -s "$dir/KilnFramework.Runtime/Game.DataMaster" || { echo "no save file after the first run"; exit 1; }

second=$("$pawlo" --headless --frames 3 --scene Game --data-dir "$dir")
echo "$second"
grep -qx "pawlo: 3 frames on level 4" <<<"$second" || { echo "the second run did not resume at level 4"; exit 1; }

fresh=$("$pawlo" --headless --frames 3 --scene Game --data-dir "$empty")
grep -qx "pawlo: 3 frames on level 1" <<<"$fresh" || { echo "an empty data folder did not start at level 1"; exit 1; }
echo "progress kept across runs"
