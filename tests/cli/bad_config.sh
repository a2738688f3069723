#!/usr/bin/env bash
# A bad authored config stops the game at start-up, before its first frame, with exit 2 and
# a message naming the file and the key on stderr and in the --log file; every one of the
# files is read from IRONHAUL_CONFIG_DIR. The main run with the real files streams
# its world and dumps the keys of the main run.
set -u
bin="$1"
src="$(cd "$(dirname "$0")/../../content/config" && pwd)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# One bad value per file: FILE, the key the message must name, and a python patch of the JSON.
cases=(
  "audio.json|mixer.Music|j['mixer']['Music'] = 30"
  "bag.json|maxCount|j['maxCount'] = 0"
  "controller.json|speed|j['speed'] = 1e30"
  "endzone.json|timerTime|j['timerTime'] = -1"
  "entity.json|groundMask|j['groundMask'] = 'Ground, Lava'"
  "grabber.json|force|j['force'] = 'strong'"
  "heal.json|healSnakeOil.healTime|j['healSnakeOil']['healTime'] = 0"
  "inventory.json|maxItems|j['maxItems'] = 10"
  "lobby.json|classes[1].UnlockedByDefault|j['classes'][1]['UnlockedByDefault'] = 'no'"
  "player.json|health|j['health'] = 0"
  "train.json|maxSpeeed|j['maxSpeeed'] = 3"
  "world.json|groundBounds|j['groundBounds'] = 1e-6"
  "worldtime.json|dayDuration|j['dayDuration'] = 0"
)
for c in "${cases[@]}"; do
  IFS='|' read -r file key patch <<<"$c"
  rm -rf "$tmp/cfg" "$tmp/log" "$tmp/d.json"; mkdir "$tmp/cfg"; cp "$src"/*.json "$tmp/cfg/"
  python3 -c "import json,sys; p='$tmp/cfg/$file'; j=json.load(open(p)); $patch; json.dump(j, open(p,'w'))" || fail "patch $file"
  IRONHAUL_CONFIG_DIR="$tmp/cfg" "$bin" --headless --frames 10 --data-dir "$tmp/data" --log "$tmp/log" \
    --dump "$tmp/d.json" >"$tmp/o" 2>"$tmp/e"; rc=$?
  [ $rc -eq 2 ] || fail "$file: bad config exited $rc: $(tail -3 "$tmp/e")"
  grep -qF "$tmp/cfg/$file: key '$key'" "$tmp/e" || fail "$file: stderr does not name file and key '$key': $(cat "$tmp/e")"
  grep -qF "$tmp/cfg/$file: key '$key'" "$tmp/log" || fail "$file: the log does not name file and key '$key': $(cat "$tmp/log")"
  # Stopped before the first frame: nothing ran, so nothing was dumped.
  [ ! -e "$tmp/d.json" ] || fail "$file: a frame ran (the dump was written)"
done

# Ten thousand nested arrays deep inside a nested object: a clean exit 2, not a crash.
rm -rf "$tmp/cfg"; mkdir "$tmp/cfg"; cp "$src"/*.json "$tmp/cfg/"
python3 -c "print('{\"day\": {\"fogSceneColor\": ' + '['*10000 + ']'*10000 + '}}')" >"$tmp/cfg/worldtime.json"
IRONHAUL_CONFIG_DIR="$tmp/cfg" "$bin" --headless --frames 10 --data-dir "$tmp/data" >"$tmp/o" 2>"$tmp/e"; rc=$?
[ $rc -eq 2 ] || fail "deep nesting exited $rc: $(tail -3 "$tmp/e")"
grep -qF "worldtime.json: nested deeper than 16 levels" "$tmp/e" || fail "deep nesting: $(cat "$tmp/e")"

"$bin" --headless --frames 120 --scene SampleScene --data-dir "$tmp/data" --dump "$tmp/d.json" 2>"$tmp/err" || fail "main run exited $?"
for k in train world currentFuel trainControl endZoneConfig saveZones tablets store; do
  grep -q "\"$k\"" "$tmp/d.json" || fail "dump lacks $k"
done
grep -q '"0m"' "$tmp/d.json" || fail "first tablet not 0m"
echo ok
