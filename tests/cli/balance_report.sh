#!/usr/bin/env bash
# The balance report of a short bot run: a line of memory, frame and run state every game
# minute (--samples), a PNG plot of the run at the end (--report), a death counted once.
set -u
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# The bot shops at the start for a minute or more, then drives; at 160 s the player is struck
# down (the death panel stays up).
printf 'at 160 damage 1000\n' >"$dir/in.txt"
"$bin" --headless --autoplay --seed 3 --dt 0.05 --seconds 185 --input "$dir/in.txt" --report "$dir/r.png" \
  --samples "$dir/s.csv" --data-dir "$dir/data" --dump "$dir/end.json" >"$dir/out.txt" 2>&1 ||
  fail "run exited $?: $(tail -3 "$dir/out.txt")"
python3 - "$dir" <<'PY' || exit 1
import csv, json, struct, sys, os
d = sys.argv[1]
rows = list(csv.DictReader(open(d + "/s.csv")))
def fail(m): print("FAIL:", m); sys.exit(1)
if [r["minute"] for r in rows] != ["1", "2", "3"]: fail("minutes %s" % [r["minute"] for r in rows])
if not all(int(r["rss_bytes"]) > 50 << 20 for r in rows): fail("resident memory %s" % [r["rss_bytes"] for r in rows])
if not all(float(r["longest_frame_ms"]) > 0 for r in rows): fail("no frame times")
if not 0 < float(rows[1]["distance_m"]) < float(rows[2]["distance_m"]): fail("the bot did not drive on: %s" % rows)
if [r["deaths"] for r in rows] != ["0", "0", "1"]: fail("deaths %s" % [r["deaths"] for r in rows])
if json.load(open(d + "/end.json"))["runReport"]["deaths"] != 1: fail("the dump's deaths")
png = open(d + "/r.png", "rb").read()
if png[1:4] != b"PNG" or struct.unpack(">II", png[16:24]) != (800, 640): fail("not an 800x640 PNG")
if len(png) > 128 << 10: fail("the plot is %d bytes" % len(png))
PY
echo ok
