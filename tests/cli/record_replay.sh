#!/usr/bin/env bash
# A game's input written with --record plays the same game again with --input: first the bot's
# keys, mouse and clicks in a headless run, then a person's keys and mouse (xdotool) in a real
# window under a virtual X server, each replayed headless to the same state dump.
set -u
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# The replay's options, as the recording's first line names them.
replay_options() { sed -n 's/^# .*replay: ironhaul \(.*\) --input FILE$/\1/p' "$1"; }
# Every key of the dump but those of the platform, the sound device and the log; the item
# list in a fixed order (its order follows the objects' creation, not the game). Whether the
# footsteps still sound asks the device's real-time mixer, not the game's clock.
same() {
  python3 - "$1" "$2" <<'PY'
import json, sys
a, b = (json.load(open(p)) for p in sys.argv[1:3])
def sim(d):
    for k in ("platform", "audioOutput", "log", "modules", "autoplay"): d.pop(k, None)
    d.get("render", {}).pop("gpu", None)
    d.get("audio", {}).pop("footstepsPlaying", None)
    d["items"] = sorted(d.get("items", []), key=lambda i: json.dumps(i, sort_keys=True))
    return d
a, b = sim(a), sim(b)
bad = [k for k in sorted(set(a) | set(b)) if a.get(k) != b.get(k)]
if bad:
    for k in bad[:5]: print(f"  {k}: {json.dumps(a.get(k))[:300]}\n  vs {json.dumps(b.get(k))[:300]}")
    sys.exit(1)
PY
}

# 1. The bot plays 900 frames, recorded; the script alone plays them again.
"$bin" --headless --autoplay --seed 7 --frames 900 --record "$dir/bot.txt" --data-dir "$dir/d1" \
  --dump "$dir/bot.json" >"$dir/bot.log" 2>&1 || fail "recorded bot run exited $?: $(tail -3 "$dir/bot.log")"
grep -q ' mouse ' "$dir/bot.txt" && grep -q ' down ' "$dir/bot.txt" || fail "the bot's input is not in the recording"
grep -qx 'frame 900 quit' "$dir/bot.txt" || fail "the recording does not end at frame 900: $(tail -1 "$dir/bot.txt")"
opts=$(replay_options "$dir/bot.txt")
[ -n "$opts" ] || fail "no replay line in: $(head -1 "$dir/bot.txt")"
# shellcheck disable=SC2086
"$bin" $opts --input "$dir/bot.txt" --data-dir "$dir/d2" --dump "$dir/bot_replay.json" >"$dir/r.log" 2>&1 ||
  fail "replay exited $?: $(tail -3 "$dir/r.log")"
grep -q '"frame": 900' "$dir/bot_replay.json" || fail "the replay did not stop at frame 900"
same "$dir/bot.json" "$dir/bot_replay.json" || fail "the bot's replay differs"

# A recording that cannot be written is a failed run, named, not a success.
"$bin" --headless --frames 5 --record /dev/full --data-dir "$dir/d0" >"$dir/full.log" 2>&1 && fail "a full disk was a success"
grep -q "record: /dev/full: the recording is incomplete: No space left on device" "$dir/full.log" ||
  fail "no error line for /dev/full: $(tail -3 "$dir/full.log")"

# 2. A person in a window: walk, turn, strafe, jump; the game ends on SIGTERM.
command -v xvfb-run >/dev/null || { echo "skipped the windowed part: no xvfb-run"; exit 77; }
command -v xdotool >/dev/null || { echo "skipped the windowed part: no xdotool"; exit 77; }
export bin dir
SDL_VIDEODRIVER=x11 SDL_MOUSE_RELATIVE_MODE_WARP=1 ASAN_OPTIONS=detect_leaks=0 \
  xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
  "$bin" --scene SampleScene --width 1280 --height 720 --frames 100000 --record "$dir/win.txt" \
    --data-dir "$dir/d3" --dump "$dir/win.json" >"$dir/win.log" 2>&1 &
  game=$!
  wid=$(timeout 120 xdotool search --sync --name Ironhaul | head -1)
  xdotool windowfocus "$wid" 2>/dev/null
  # The window opens before the scene has loaded; on a loaded machine the sanitized build
  # can take many seconds more, and input sent meanwhile would all fall in its first frame.
  for _ in $(seq 240); do grep -q "Entered Save Zone" "$dir/win.log" && break; sleep 0.5; done
  sleep 1
  xdotool keydown w; sleep 1.5
  # Two moves close together land in one frame, summed there.
  for m in 30 40 -25; do xdotool mousemove_relative -- "$m" 6 mousemove_relative -- 17 -3; sleep 0.5; done
  xdotool keyup w keydown a; sleep 1; xdotool keyup a key space; sleep 1
  kill -TERM "$game"; wait "$game"' || fail "windowed run exited $?: $(tail -3 "$dir/win.log")"
[ -s "$dir/win.json" ] || fail "the windowed run wrote no dump: $(tail -3 "$dir/win.log")"
for want in ' down W' ' up W' ' down A' ' down Space' ' mouse ' ' quit'; do
  grep -q -- "$want" "$dir/win.txt" || fail "no '$want' in the recording: $(grep -v '^#' "$dir/win.txt" | head -20)"
done
opts=$(replay_options "$dir/win.txt")
# shellcheck disable=SC2086
"$bin" $opts --input "$dir/win.txt" --data-dir "$dir/d4" --dump "$dir/win_replay.json" >"$dir/r2.log" 2>&1 ||
  fail "windowed replay exited $?: $(tail -3 "$dir/r2.log")"
same "$dir/win.json" "$dir/win_replay.json" || fail "the windowed game's replay differs"
python3 -c 'import json,sys; p=json.load(open(sys.argv[1]))["player"]["position"]; sys.exit(0 if abs(p[0])+abs(p[2]) > 0 else 1)' \
  "$dir/win.json" || fail "the player did not move"
echo ok
