#!/usr/bin/env bash
# The binary's contract from outside: a headless run writes its dump; bad options and bad
# input scripts exit 2 naming what is wrong.
set -u
bin="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$bin" --headless --frames 600 --data-dir "$tmp/data" --dump "$tmp/out.json" 2>"$tmp/err" || fail "headless run exited $?: $(tail -3 "$tmp/err")"
grep -q '"frame": 600' "$tmp/out.json" || fail "dump has no frame 600"
for k in scene time unscaledTime timeScale objects log; do
  grep -q "\"$k\"" "$tmp/out.json" || fail "dump lacks $k"
done

# The engine's modules, in the order the frame runs them (the game's one assembly).
modules() { python3 -c 'import json,sys; print(" ".join(json.load(open(sys.argv[1]))["modules"]))' "$1"; }
[ "$(modules "$tmp/out.json")" = "audio physics nav render platform ui" ] || fail "modules: $(modules "$tmp/out.json")"

"$bin" --headless --frames 10 --bogus >"$tmp/o" 2>&1; rc=$?
[ $rc -eq 2 ] || fail "bad option exited $rc"
grep -q -- "--bogus" "$tmp/o" || fail "bad option not named"

printf 'at 1 down W\nat oops down W\n' >"$tmp/bad.txt"
"$bin" --headless --frames 10 --input "$tmp/bad.txt" >"$tmp/o" 2>&1; rc=$?
[ $rc -eq 2 ] || fail "bad script exited $rc"
grep -q "bad.txt:2:" "$tmp/o" || fail "bad script line not named: $(cat "$tmp/o")"

"$bin" --headless --frames 10 --scene NoSuchScene >"$tmp/o" 2>&1; rc=$?
[ $rc -eq 2 ] || fail "unknown scene exited $rc"

# A script can pause-proof quit and dump mid-run; seconds count unscaled time.
printf 'frame 5 dump %s\nat 0.5 quit\n' "$tmp/mid.json" >"$tmp/s.txt"
"$bin" --headless --seconds 10 --data-dir "$tmp/data" --input "$tmp/s.txt" --dump "$tmp/end.json" 2>/dev/null || fail "scripted run failed"
grep -q '"frame": 5' "$tmp/mid.json" || fail "mid-run dump not at frame 5"
grep -q '"frame": 30' "$tmp/end.json" || fail "quit did not end the run at 0.5 s"
[ "$(modules "$tmp/end.json")" = "audio scriptedInput physics nav render platform ui" ] || fail "scripted modules: $(modules "$tmp/end.json")"
# A seeded headless run repeats exactly.
"$bin" --headless --frames 300 --seed 11 --data-dir "$tmp/d1" --dump "$tmp/r1.json" 2>/dev/null || fail "seeded run 1"
"$bin" --headless --frames 300 --seed 11 --data-dir "$tmp/d2" --dump "$tmp/r2.json" 2>/dev/null || fail "seeded run 2"
# The device's playing voices follow its real-time mixer, not the game's clock: how many
# one-shots have ended depends on how fast the machine ran the frames, so they are left out.
simstate() { python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); d.get("audioOutput", {}).pop("voices", None); print(json.dumps(d, indent=1, sort_keys=True))' "$1"; }
simstate "$tmp/r1.json" >"$tmp/s1.json" && simstate "$tmp/r2.json" >"$tmp/s2.json" || fail "seeded dumps unreadable"
cmp -s "$tmp/s1.json" "$tmp/s2.json" || fail "seeded runs differ: $(diff "$tmp/s1.json" "$tmp/s2.json" | head -5)"
echo ok
