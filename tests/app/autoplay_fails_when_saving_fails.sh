#!/usr/bin/env bash
# An autoplay run whose progress cannot be saved at its end (here a file stands where the save
# folder should be, which stops any user, root too) fails, and says why on standard error.
set -uo pipefail
pawlo=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
touch "$dir/KilnFramework.Runtime"

"$pawlo" --headless --autoplay --levels 1 --data-dir "$dir" >"$dir/out" 2>"$dir/err"
status=$?
cat "$dir/out"
[ $status -ne 0 ] || { echo "autoplay exited 0 although the save failed"; exit 1; }
grep -q "^error: .*Game.DataMaster" "$dir/err" || { echo "no error line for the failed save:"; cat "$dir/err"; exit 1; }
grep -Eq "[1-9][0-9]* saves failed" "$dir/out" || { echo "the summary does not count the failed save"; exit 1; }
echo "a failed save fails the run"
