#!/usr/bin/env bash
# The weapons in a real window under a virtual X server, in the weapon yard: the revolver taken
# from the table, held at the hand anchor and fired at the penned zombie (the muzzle flash
# and the tracer, "5/0" on the label), and a molotov thrown at night burning on the ground
# (a warm glow round the fire, which lights the ground about it).
set -euo pipefail
bin="$1"
command -v xvfb-run >/dev/null || { echo "skipped: no xvfb-run"; exit 77; }
command -v convert >/dev/null || { echo "skipped: no ImageMagick"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

run() {  # script, screenshot, dump, frames
  SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 \
    xvfb-run -a -s "-screen 0 1280x720x24" \
    "$bin" --scene WeaponYard --width 1280 --height 720 --frames "$4" --dt 0.02 --msaa 0 --input "$1" \
           --screenshot "$2" --dump "$3" --data-dir "$dir/data" >"$dir/out.txt" 2>&1 || {
    cat "$dir/out.txt"; fail "windowed run failed"; }
  [ -s "$2" ] || { cat "$dir/out.txt"; fail "no screenshot"; }
}
# Pixels of a region that are bright and warm (red well above blue), out of 1000.
warm() {
  convert "$1" -crop "$2" +repage -fx "(r>0.75 && g>0.45 && r-b>0.3) ? 1 : 0" -format "%[fx:int(mean*1000)]" info:
}

printf 'frame 10 look 1.3 0.84 0.5\nframe 14 press Q\nframe 17 press 2\nframe 20 look 0 1.65 30\nframe 60 press E\n' >"$dir/gun.txt"
run "$dir/gun.txt" "$dir/gun.png" "$dir/gun.json" 62
flat=$(tr -d '\n' <"$dir/gun.json" | tr -s ' ')
grep -q '"type": "Revolver"' <<<"$flat" || fail "the revolver is not in the hand"
grep -q '"shots": 1' <<<"$flat" || fail "the revolver did not fire once"
grep -q '"text": "5/0"' <<<"$flat" || fail "the bullets label does not read 5/0"
# The flash sits at the muzzle, low and right of the centre, where the gun is held.
flash=$(warm "$dir/gun.png" 400x300+640+360)
[ "$flash" -gt 5 ] || fail "no muzzle flash below right of the crosshair ($flash)"

printf 'frame 2 timeofday DefaultNight\nframe 10 look 1.4 0.81 0.05\nframe 14 press Q\nframe 17 press 2\nframe 20 look 0 0.8 5\nframe 30 press E\nframe 60 look 0 0.3 6\n' >"$dir/fire.txt"
run "$dir/fire.txt" "$dir/fire.png" "$dir/fire.json" 140
flat=$(tr -d '\n' <"$dir/fire.json" | tr -s ' ')
grep -q '"isNight": true' <<<"$flat" || fail "it is not night"
grep -q '"fires": \[ {' <<<"$flat" || fail "no fire burns"
grep -q '"damage": true' <<<"$flat" || fail "the fire does not burn any more"
fire=$(warm "$dir/fire.png" 400x300+440+210)
[ "$fire" -gt 60 ] || fail "no flames in the middle of the view ($fire)"
# The ground round the fire is lit: warmer than the ground far off to the side.
near=$(convert "$dir/fire.png" -crop 200x40+540+440 +repage -format "%[fx:mean.r]" info:)
far=$(convert "$dir/fire.png" -crop 200x40+40+440 +repage -format "%[fx:mean.r]" info:)
awk -v n="$near" -v f="$far" 'BEGIN { exit !(n > f * 1.5) }' || fail "the fire does not light the ground ($near against $far)"
echo "PASS"
