#!/usr/bin/env bash
# A bad authored config stops the game at start-up with exit 2, naming the file and key;
# the main run with the real files streams its world and dumps the keys of the main run.
set -u
bin="$1"
src="$(cd "$(dirname "$0")/../../content/config" && pwd)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cp "$src"/*.json "$tmp/"
sed -i 's/"maxSpeed": \([0-9.]*\)/"maxSpeed": \1, "maxSpeeed": 3/' "$tmp/train.json"
IRONHAUL_CONFIG_DIR="$tmp" "$bin" --headless --frames 10 --data-dir "$tmp/data" >"$tmp/o" 2>&1; rc=$?
[ $rc -eq 2 ] || fail "bad config exited $rc: $(tail -3 "$tmp/o")"
grep -q "train.json" "$tmp/o" || fail "file not named: $(cat "$tmp/o")"
grep -q "maxSpeeed" "$tmp/o" || fail "key not named: $(cat "$tmp/o")"

"$bin" --headless --frames 120 --scene SampleScene --data-dir "$tmp/data" --dump "$tmp/d.json" 2>"$tmp/err" || fail "main run exited $?"
for k in train world currentFuel trainControl endZoneConfig saveZones tablets store; do
  grep -q "\"$k\"" "$tmp/d.json" || fail "dump lacks $k"
done
grep -q '"0m"' "$tmp/d.json" || fail "first tablet not 0m"
echo ok
