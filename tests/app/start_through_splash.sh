#!/usr/bin/env bash
# A headless run starts as a player does: the splash starts the SDK, hands over to the game scene
# after its 3 s, and the service traces in the data folder hold the start-up and play events. A
# second run keeps the first run's install time; a run started directly in the game scene starts
# no SDK and leaves no traces.
set -euo pipefail
pawlo=$1
dir=$(mktemp -d)
direct=$(mktemp -d)
trap 'rm -rf "$dir" "$direct"' EXIT
fail() { echo "$1"; exit 1; }

early=$("$pawlo" --headless --frames 120 --data-dir "$dir")
grep -qx "pawlo: 120 frames in the Splash scene" <<<"$early" || fail "2 s in, the splash should still show: $early"
rm -rf "$dir" && mkdir "$dir"

out=$("$pawlo" --headless --frames 400 --data-dir "$dir")
echo "$out"
grep -qx "pawlo: 400 frames on level 1" <<<"$out" || fail "the run did not pass through the splash into the game"
grep -q '"event":"login"' "$dir/analytics.jsonl" || fail "no analytics start-up event"
grep -q '"event":"log_play","params":{"level":1,"state":"PLAY"}' "$dir/analytics.jsonl" || fail "no analytics play event"
grep -q '"type":"start"' "$dir/attribution.jsonl" || fail "no attribution start"
grep -q '"callbackParameters":{"level":"1","state":"PLAY"}' "$dir/attribution.jsonl" || fail "no attribution play event"

install=$(grep -o '"pref_time_install":[^,}]*' "$dir/PlayerPrefs.json") || fail "no install time stored"
"$pawlo" --headless --frames 400 --data-dir "$dir" >/dev/null
grep -qF "$install" "$dir/PlayerPrefs.json" || fail "the second run changed the install time"
test "$(grep -c '"type":"start"' "$dir/attribution.jsonl")" -eq 2 || fail "each run starts attribution once"

"$pawlo" --headless --frames 60 --scene Game --data-dir "$direct" >/dev/null
test ! -e "$direct/analytics.jsonl" || fail "a direct start of the game scene started the SDK"
echo "started through the splash"
