#!/usr/bin/env bash
# Two windowed views under a virtual X server. The slot bar holding the bag, two gold bars,
# two cash bundles and a lamp: each slot's picture in its item's colours, its number key,
# the stacks' counts and a bright rim round the selected slot. And the cab at night: the
# firebox glowing, the lamp lighting the walls, the gauges readable and the coal found in
# the lamp's light.
set -euo pipefail
bin="$1"
# Without a virtual X server or ImageMagick this test cannot run: 77 makes ctest say SKIPPED.
command -v xvfb-run >/dev/null || { echo "skipped: no xvfb-run"; exit 77; }
command -v convert >/dev/null || { echo "skipped: no ImageMagick"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# Average "r g b" (0..255) of a region WxH+X+Y.
avg() { convert "$1" -crop "$2" +repage -resize '1x1!' -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:; }
run() {  # script, picture, dump, frames
  SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1280x720x24" \
    "$bin" --scene SampleScene --width 1280 --height 720 --frames "$4" --dt 0.02 --input "$1" \
           --screenshot "$2" --dump "$3" --data-dir "$dir/data" >"$dir/out.txt" 2>&1 || {
    cat "$dir/out.txt"; fail "windowed run failed"; }
}

# The supply table by the start: both gold bars, both cash bundles, then a lamp; slot 3
# (the cash) in hand, the view turned away so only the bar is judged.
cat >"$dir/slots.txt" <<'SCRIPT'
at 0.3 teleport 3.8 0.05 -4.6
at 0.4 look 5.0 0.85 -5.6
at 0.7 press Q
at 0.8 look 5.3 0.85 -5.9
at 1.1 press Q
at 1.2 look 5.0 0.83 -4.2
at 1.5 press Q
at 1.6 look 5.3 0.83 -3.9
at 1.9 press Q
at 2.0 look 5.2 0.95 -3.4
at 2.3 press Q
at 2.5 press 3
at 2.6 turn 25 100
SCRIPT
run "$dir/slots.txt" "$dir/slots.png" "$dir/slots.json" 150
# Every item template's picture is drawn on a first launch: none from the cache, none missing.
grep -Eq 'Icons: [1-9][0-9]* drawn, 0 from the cache, 0 without a picture' "$dir/out.txt" || fail "the icons were not drawn on the first launch: $(grep Icons "$dir/out.txt")"
# The dump on one line, runs of spaces squeezed, so a control's keys read in a row.
flat=$(tr -d '\n' <"$dir/slots.json" | tr -s ' ')
for s in "Bag icon" "Gold Bar icon" "Cash Bundle icon" "Lamp icon"; do
  grep -q "\"name\": \"Item Image\", \"sprite\": \"$s\"" <<<"$flat" || fail "no slot shows the $s"
done
for n in 1 2 3 4; do
  grep -q "\"name\": \"Number\", \"text\": \"$n\"" <<<"$flat" || fail "no slot numbered $n"
done
[ "$(grep -o '"name": "Count", "text": "2"' <<<"$flat" | wc -l)" -eq 2 ] || fail "the two stacks do not both show 2"

# Slots are 80 px cells from x 467 with 9 px between them, y 622..698.
read -r r g b <<<"$(avg "$dir/slots.png" 30x30+580+645)"
[ "$r" -gt 150 ] && [ "$g" -gt 110 ] && [ "$b" -lt 90 ] || fail "slot 2 is not a gold bar ($r,$g,$b)"
read -r r g b <<<"$(avg "$dir/slots.png" 30x30+670+645)"
[ "$g" -gt "$r" ] && [ "$g" -gt "$b" ] || fail "slot 3 is not green cash ($r,$g,$b)"
read -r r g b <<<"$(avg "$dir/slots.png" 30x30+490+645)"
[ "$r" -gt $((b + 25)) ] && [ "$r" -lt 160 ] || fail "slot 1 is not the brown bag ($r,$g,$b)"
read -r sr sg sb <<<"$(avg "$dir/slots.png" 40x2+664+621)"
read -r ur ug ub <<<"$(avg "$dir/slots.png" 40x2+575+621)"
[ "$sr" -gt 180 ] && [ "$sr" -gt $((ur + 100)) ] || fail "the selected slot's rim is not bright ($sr,$sg,$sb against $ur,$ug,$ub)"

# The cab at night, from the tender's footplate behind its open back: the firebox door
# glowing, the lamp lighting the walls, the gauges readable; then, turned round, the coal at
# the foot of the bunker found by the crosshair in the lamp's light.
printf 'frame 2 timeofday DefaultNight\nat 0.3 teleport 0 1.75 -6.3\n' >"$dir/cab.txt"
run "$dir/cab.txt" "$dir/cab.png" "$dir/cab.json" 50
grep -Eq 'Icons: 0 drawn, [1-9][0-9]* from the cache' "$dir/out.txt" || fail "the second launch did not read the icon cache: $(grep Icons "$dir/out.txt")"
grep -q '"isNight": true' "$dir/cab.json" || fail "it is not night"
embers=$(convert "$dir/cab.png" -crop 400x200+400+480 +repage -fuzz 12% -fill white -opaque "rgb(255,120,36)" \
           -fill black +opaque white -format "%[fx:int(mean*1000)]" info:)
[ "$embers" -gt 25 ] || fail "no glow at the firebox ($embers per mille)"
read -r r g b <<<"$(avg "$dir/cab.png" 100x200+320+400)"
[ "$r" -gt 60 ] || fail "the cab wall is dark at night ($r,$g,$b; unlit it is about 40)"
# The dials on the back plate, in the lamp's warm light.
faces=$(convert "$dir/cab.png" -crop 120x70+650+355 +repage -fx "(r>0.36 && g>0.55*r && b>0.16 && b<0.8*g) ? 1 : 0" \
          -format "%[fx:int(mean*1000)]" info:)
[ "$faces" -gt 150 ] || fail "gauge faces not visible ($faces per mille of their corner lit)"

printf 'frame 2 timeofday DefaultNight\nat 0.3 teleport 0 1.75 -6.3\nat 0.6 mouse 1700 -640\n' >"$dir/coal.txt"
run "$dir/coal.txt" "$dir/coal.png" "$dir/coal.json" 50
grep -q '"hover": "Coal"' "$dir/coal.json" || fail "the coal is not under the crosshair"
read -r r g b <<<"$(avg "$dir/coal.png" 300x150+150+520)"
[ "$r" -gt 90 ] || fail "the footplate round the coal is dark ($r,$g,$b)"
echo ok
