#!/usr/bin/env bash
# kill -9 during the store's writes loses nothing that was reported written: a real game
# pays a bond every frame (each one flushed through a temporary file, fsync and rename, and
# logged as saved only after the rename) and is killed at a random moment, again and again.
# After each kill the store must still parse and hold at least the last bonds reported.
set -u
bin="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

for f in $(seq 1 4000); do echo "frame $f bonds 1"; done >"$tmp/pay.txt"
last=0
for round in $(seq 1 12); do
  # The last round's log goes first: the game truncates it only once it has started, and
  # the wait below would read the old payments meanwhile.
  rm -f "$tmp/err"
  "$bin" --headless --scene SampleScene --frames 100000 --data-dir "$tmp/data" --input "$tmp/pay.txt" >/dev/null 2>"$tmp/err" &
  pid=$!
  # Wait for the first payments of this round (a sanitized build starts slowly on a loaded
  # machine: up to a minute), then kill at a random moment among them.
  for _ in $(seq 1 1200); do grep -q "bonds: .* saved" "$tmp/err" && break; sleep 0.05; done
  sleep "0.$((RANDOM % 40 + 1))"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null
  reported=$(grep -o "bonds: [0-9]* saved" "$tmp/err" | tail -1 | grep -o "[0-9]*")
  [ -n "$reported" ] || fail "round $round: no payment reported: $(tail -3 "$tmp/err")"
  [ "$reported" -gt "$last" ] || fail "round $round: the bonds did not grow ($last, then $reported)"
  stored=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["Bonds"])' "$tmp/data/store.json") ||
    fail "round $round: the store does not parse: $(head -c 200 "$tmp/data/store.json")"
  [ "$stored" -ge "$reported" ] || fail "round $round: $reported bonds reported saved, $stored in the store"
  last=$stored
done
ls "$tmp/data" | grep -q corrupt && fail "a store was set aside as corrupt"
echo ok
