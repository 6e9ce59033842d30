#!/usr/bin/env bash
# scripts/setup-deps against stand-ins for dpkg-query and apt-get that report every package
# missing and print apt's usual progress: a good install shows what was installed and apt's
# warnings, not its progress; a failed one shows apt's output in full and fails.
set -euo pipefail
script=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "$1"; echo "--- output:"; echo "$out"; exit 1; }

cat >"$dir/dpkg-query" <<'STUB'
#!/bin/sh
case "$2" in
  *Status*) echo "deinstall ok config-files" ;;
  *) echo "$3 9.9-stub" ;;
esac
STUB
cat >"$dir/apt-get" <<'STUB'
#!/bin/sh
[ "$1" = update ] && { echo "Get:1 stub bookworm InRelease"; exit 0; }
echo "Reading database ... 5%"
echo "Reading database ... 100%"
echo "Selecting previously unselected package cmake."
echo "W: a stub warning"
[ "${STUB_APT_FAILS:-}" = 1 ] && { echo "E: Unable to locate package cmake"; exit 100; }
echo "Setting up cmake (9.9-stub) ..."
STUB
chmod +x "$dir/dpkg-query" "$dir/apt-get"

out=$(PATH="$dir:$PATH" bash "$script" 2>&1) || fail "the install failed"
grep -q "Reading database\|Selecting previously\|Setting up" <<<"$out" && fail "apt's progress is shown"
grep -q "^setup-deps: installed cmake 9.9-stub$" <<<"$out" || fail "the installed packages are not named"
grep -q "W: a stub warning" <<<"$out" || fail "apt's warning is not shown"

if out=$(PATH="$dir:$PATH" STUB_APT_FAILS=1 bash "$script" 2>&1); then fail "a failed install passed"; fi
grep -q "Reading database ... 100%" <<<"$out" || fail "the failed step's output is not shown in full"
grep -q "E: Unable to locate package cmake" <<<"$out" || fail "apt's error is not shown"
grep -q "installed cmake" <<<"$out" && fail "a failed install names packages as installed"
echo "setup-deps output: ok"
