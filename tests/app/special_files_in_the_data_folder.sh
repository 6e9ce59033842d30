#!/usr/bin/env bash
# A fault run: FIFOs and /dev/zero stand in place of every file the game reads or appends to in
# its data folder (the save blocks, the preferences, the advert settings, remote config, the
# traces). Autoplay through the splash must neither hang nor fill memory: it ends, names each
# file it could not use, writes over none of them, and fails because its saves were refused.
set -uo pipefail
pawlo=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/KilnFramework.Runtime"
fifos=(KilnFramework.Runtime/Game.DataMaster PlayerPrefs.json remote-config.json analytics.jsonl ads.jsonl)
zeros=(KilnFramework.Runtime/KilnFramework.Runtime.KilnDataMaster ads-network.json attribution.jsonl)
for f in "${fifos[@]}"; do mkfifo "$dir/$f"; done
for f in "${zeros[@]}"; do ln -s /dev/zero "$dir/$f"; done

# The time limit only stops a reader that hangs or reads without end; a sound run ends in seconds.
timeout 300 "$pawlo" --headless --autoplay --levels 1 --data-dir "$dir" >"$dir/.out" 2>"$dir/.err"
status=$?
[ $status -ne 124 ] || { echo "the run hung"; exit 1; }
[ $status -ne 0 ] || { echo "the run passed although its saves were refused"; cat "$dir/.out"; exit 1; }
grep -q "saves failed" "$dir/.out" || { echo "the run did not count its failed writes:"; cat "$dir/.out" "$dir/.err"; exit 1; }
for f in "${fifos[@]}" "${zeros[@]}"; do
  grep -q "$dir/$f" "$dir/.err" || { echo "nothing names $f:"; cat "$dir/.err"; exit 1; }
done
for f in "${fifos[@]}"; do [ -p "$dir/$f" ] || { echo "$f was replaced"; exit 1; }; done
for f in "${zeros[@]}"; do [ -L "$dir/$f" ] || { echo "$f was replaced"; exit 1; }; done
echo "special files in the data folder were refused, named and kept"
