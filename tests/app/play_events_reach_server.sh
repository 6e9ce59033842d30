#!/usr/bin/env bash
# A headless autoplay pointed at the development session server with --server: the server's
# record holds one session opened for the run, and every play start and end of the three levels
# on "log", in order, then the last report and the disconnect at quit.
set -euo pipefail
pawlo=$1
server_dir=$2
dir=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$dir"' EXIT

if [ ! -f "$server_dir/node_modules/socket.io/package.json" ]; then
  (cd "$server_dir" && flock .npm-ci.lock sh -c \
    '[ -f node_modules/socket.io/package.json ] || npm ci --no-audit --no-fund --loglevel=error' >&2)
fi
node "$server_dir/server.js" --port 0 --record "$dir/records.jsonl" >"$dir/server.out" &
server=$!
for _ in $(seq 300); do grep -q "listening on port" "$dir/server.out" && break; sleep 0.1; done
port=$(sed -n 's/.*listening on port \([0-9]*\).*/\1/p' "$dir/server.out")
test -n "$port" || { echo "the session server did not start"; exit 1; }

"$pawlo" --headless --autoplay --levels 3 --seed 7 --data-dir "$dir/data" \
  --server "http://127.0.0.1:$port/socket.io/" >/dev/null
# The server writes the disconnect when it notices the closed socket, which on a busy machine can
# be a moment after the game has exited.
for _ in $(seq 100); do grep -q '"event":"disconnect"' "$dir/records.jsonl" 2>/dev/null && break; sleep 0.1; done

summary=$(node -e '
  const lines = require("fs").readFileSync(process.argv[1], "utf8").trim().split("\n").map(JSON.parse);
  for (const r of lines) {
    if (r.event === "log") console.log(`log ${r.payload.event} ${r.payload.level} ${r.payload.state}`);
    else if (r.event !== "connection") console.log(r.event);
  }' "$dir/records.jsonl")
echo "$summary"
expected="init_session
game_session"
for level in 1 2 3; do
  for state in PLAY LOSE PLAY WIN; do expected+=$'\n'"log log_play $level $state"; done
done
expected+=$'\n'"log log_play 4 PLAY
game_session
disconnect"
[ "$summary" = "$expected" ] || { echo "the server's record is not the run's session and play events"; exit 1; }
echo "play events reached the session server"
