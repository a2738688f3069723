#!/usr/bin/env bash
# The first launch from a fresh data folder, as the game starts itself (no --scene): the
# tutorial played to its end by tests/scenarios/tutorial_scenario.txt (walking, one
# teleport at the start); the store then says the tutorial is done and the first launch is
# over, and the next launch opens the lobby with no tutorial in it.
set -u
bin="$1"
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
key() { python3 -c 'import json,sys; d=json.load(open(sys.argv[1]))
for k in sys.argv[2].split("."): d = d.get(k) if isinstance(d, dict) else None
print(json.dumps(d))' "$1" "$2"; }

sed "s#{DIR}#$tmp#g" "$here/../scenarios/tutorial_scenario.txt" >"$tmp/in.txt"
ASAN_OPTIONS=detect_leaks=0 "$bin" --headless --dt 0.02 --seed 1 --seconds 17.2 --data-dir "$tmp/data" \
  --input "$tmp/in.txt" --dump "$tmp/first.json" >"$tmp/out.txt" 2>&1 || { tail -5 "$tmp/out.txt"; fail "first launch exited $?"; }
[ "$(key "$tmp/first.json" scene)" = '"SampleScene"' ] || fail "the first launch opened $(key "$tmp/first.json" scene)"
[ "$(key "$tmp/gold_hover.json" tutorial.text)" = '"Take the gold bar"' ] || fail "no first task: $(key "$tmp/gold_hover.json" tutorial)"
[ "$(key "$tmp/first.json" tutorial.state)" = '"End"' ] || fail "the tutorial stopped at $(key "$tmp/first.json" tutorial.state)"
[ "$(key "$tmp/first.json" store.TutorialComplete)" = 1 ] || fail "completion not stored"
[ "$(key "$tmp/first.json" store.IsFirstLaunch)" = 0 ] || fail "the first-launch flag is still set"
grep -q "NextStep from GrabCoalEnd" "$tmp/out.txt" || fail "the coal did not end the tutorial in the firebox"

ASAN_OPTIONS=detect_leaks=0 "$bin" --headless --frames 30 --data-dir "$tmp/data" --dump "$tmp/second.json" >"$tmp/out2.txt" 2>&1 ||
  fail "second launch exited $?"
[ "$(key "$tmp/second.json" scene)" = '"MetaScene"' ] || fail "the second launch opened $(key "$tmp/second.json" scene)"
echo "ok"
