#!/usr/bin/env bash
# An autoplay run on a data folder that another instance of the game holds says so on standard
# error (autoplay keeps warnings visible) and still plays.
set -uo pipefail
pawlo=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# flock holds the folder's lock, as the first instance does, while this one runs.
flock -o "$dir/.instance-lock" "$pawlo" --headless --autoplay --levels 1 --data-dir "$dir" >"$dir/out" 2>"$dir/err"
status=$?
cat "$dir/out"
[ $status -eq 0 ] || { echo "autoplay failed (exit $status):"; cat "$dir/err"; exit 1; }
grep -q "^warning: .*is in use by another instance" "$dir/err" || { echo "no warning of the other instance:"; cat "$dir/err"; exit 1; }
echo "the second instance was warned"
