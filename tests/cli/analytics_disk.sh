#!/usr/bin/env bash
# The analytics file on a disk that will not take it: a read-only file, a nearly full disk
# and a full one (tiny tmpfs mounts in a mount namespace of this script's own). The game
# plays on to the end, warns once, drops the events, and the store still saves beside it.
set -u
bin="$1"
if ! unshare -m true 2>/dev/null; then echo "skipped: no mount namespace here"; exit 77; fi
tmp=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
printf 'at 1 bonds 5\nat 6 bonds 2\n' >"$tmp/script.txt"

# run NAME SETUP: plays 8 s with its data folder prepared by SETUP inside the namespace.
run() {
  local name="$1" setup="$2"
  mkdir -p "$tmp/$name/data"
  unshare -m bash -c "set -e; d='$tmp/$name/data'; $setup
    '$bin' --headless --seconds 8 --data-dir \"\$d\" --input '$tmp/script.txt' --dump '$tmp/$name/dump.json' 2>'$tmp/$name/err'
    echo \$? >'$tmp/$name/rc'
    cp \"\$d/store.json\" '$tmp/$name/store.json' 2>/dev/null || true" || fail "$name: setup failed"
  [ "$(cat "$tmp/$name/rc")" = 0 ] || fail "$name: the game exited $(cat "$tmp/$name/rc"): $(tail -3 "$tmp/$name/err")"
  [ "$(grep -c 'analytics: events are dropped' "$tmp/$name/err")" = 1 ] || fail "$name: not exactly one warning: $(grep analytics "$tmp/$name/err")"
  python3 - "$tmp/$name/dump.json" "$name" <<'PY' || exit 1
import json, sys
d = json.load(open(sys.argv[1]))
a = d["analytics"]
if not (a["dropped"] > 0 and a["written"] == 0 and a["sent"] == a["dropped"]):
    print("FAIL: %s: analytics %s" % (sys.argv[2], a)); sys.exit(1)
if d["frame"] < 480:
    print("FAIL: %s: the run stopped at frame %s" % (sys.argv[2], d["frame"])); sys.exit(1)
PY
}

# A read-only file where the analytics go.
run readonly 'touch "$d/analytics.jsonl"; mount --bind "$d/analytics.jsonl" "$d/analytics.jsonl"; mount -o remount,bind,ro "$d/analytics.jsonl"'
grep -q "Read-only file system" "$tmp/readonly/err" || fail "readonly: the warning does not say why"
grep -q '"Bonds": 7' "$tmp/readonly/store.json" || fail "readonly: the store lost its bonds: $(cat "$tmp/readonly/store.json")"

# The sound cache a first run writes, so the small disks below hold it already.
"$bin" --headless --frames 2 --data-dir "$tmp/warm" 2>/dev/null || fail "warm-up run failed"
warm="cp -r '$tmp/warm/audio-cache' \"\$d/\"; [ ! -d '$tmp/warm/icon-cache' ] || cp -r '$tmp/warm/icon-cache' \"\$d/\""
# fill K: leaves K KiB free on the data folder's disk
fill='fill() { local free=$(df --output=avail -k "$d" | tail -1); head -c $(( (free - $1) * 1024 )) /dev/zero >"$d/filler" 2>/dev/null || true; }'

# A nearly full disk: the last megabyte is left to the store.
run nearlyfull "mount -t tmpfs -o size=64m tmpfs \"\$d\"; $warm; $fill; fill 700"
grep -q "the disk is nearly full" "$tmp/nearlyfull/err" || fail "nearlyfull: the warning does not say why"
grep -q '"Bonds": 7' "$tmp/nearlyfull/store.json" || fail "nearlyfull: the store lost its bonds"

# A full disk (the reserve switched off so the writes themselves fail).
mkdir -p "$tmp/config" && cp "$(dirname "$0")/../../content/config/"*.json "$tmp/config/"
python3 - "$tmp/config/services.json" <<'PY'
import json, sys
j = json.load(open(sys.argv[1])); j["analytics"]["diskReserveBytes"] = 0
json.dump(j, open(sys.argv[1], "w"))
PY
IRONHAUL_CONFIG_DIR="$tmp/config" run full "mount -t tmpfs -o size=64m tmpfs \"\$d\"; $warm; $fill; fill 0"
grep -q "No space left on device" "$tmp/full/err" || fail "full: the warning does not say why"
echo ok
