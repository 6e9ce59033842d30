#!/usr/bin/env bash
# A headless advert run through the real start-up: under a network that fills half its loads and
# fails a fifth of its shows, every request is answered exactly once, adverts show, failed loads
# are retried, and the paid impressions reach the attribution trace.
set -euo pipefail
pawlo=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "$1"; exit 1; }

cat >"$dir/ads-network.json" <<'JSON'
{ "interstitial": { "fillRate": 0.5, "failedShowRate": 0.2 },
  "rewarded": { "fillRate": 0.5, "failedShowRate": 0.2 } }
JSON
echo '{"timeStartToShowInterstitial": 0, "timeBetweenShowInterstitial": 0}' >"$dir/remote-config.json"

out=$("$pawlo" --headless --adverts 12 --data-dir "$dir" --seed 3 2>/dev/null) || fail "the run failed: $out"
echo "$out"
grep -q "12 requests answered exactly once, 0 answered off the main thread" <<<"$out" || fail "a request was not answered once"
grep -q '"type":"show","kind":"interstitial"' "$dir/ads.jsonl" || fail "no interstitial shown"
grep -q '"type":"show","kind":"rewarded"' "$dir/ads.jsonl" || fail "no rewarded advert shown"
grep -q '"type":"load_failed"' "$dir/ads.jsonl" || fail "no load failed at half fill"
retries=$(grep -o 'retries [0-9]*' <<<"$out" | grep -o '[0-9]*')
test "$retries" -gt 0 || fail "no failed load was retried"
test "$(grep -c '"type":"paid"' "$dir/ads.jsonl")" -eq "$(grep -c '"type":"ad_revenue"' "$dir/attribution.jsonl")" ||
    fail "not every paid impression reached attribution"
