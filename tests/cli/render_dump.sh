#!/usr/bin/env bash
# A headless showcase run counts what it would draw and reports it in the state dump.
set -euo pipefail
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin" --headless --scene Showcase --frames 5 --dump "$dir/dump.json" --data-dir "$dir/data" >/dev/null 2>&1
python3 - "$dir/dump.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["render"]
assert r["gpu"] is False, r
# The sky, the batched ground, track and props, the outline, particles and the line.
assert 10 <= r["drawCalls"] <= 60, r
assert r["triangles"] > 1000, r
assert r["lights"] >= 2, r  # the sun and at least one lamp near something drawn
print("ok:", r)
PY
