#!/usr/bin/env bash
# A second instance on a data folder that another live instance of the game holds stops at once
# with a line saying why, and writes nothing into the folder: both saving would leave only the
# progress of the one that quit last. The window and the headless runs claim the folder alike.
set -uo pipefail
pawlo=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

for run in "--headless --autoplay --levels 1" "--headless --frames 30"; do
  # flock holds the folder's lock, as the first instance does, while this one runs.
  # shellcheck disable=SC2086  # the options are separate words
  flock -o "$dir/.instance-lock" "$pawlo" $run --data-dir "$dir" >"$dir/out" 2>"$dir/err"
  status=$?
  [ $status -ne 0 ] || { echo "pawlo $run played on a folder another instance holds"; cat "$dir/out"; exit 1; }
  grep -q "^pawlo: another instance of the game is using the data folder $dir" "$dir/err" ||
    { echo "pawlo $run gave no line naming the other instance:"; cat "$dir/err"; exit 1; }
  left=$(find "$dir" -mindepth 1 -not -name .instance-lock -not -name out -not -name err)
  [ -z "$left" ] || { echo "pawlo $run wrote into the folder: $left"; exit 1; }
done
echo "a second instance stops without writing"
