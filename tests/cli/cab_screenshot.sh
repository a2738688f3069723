#!/usr/bin/env bash
# The view from the driver's seat in a real window under a virtual X server: the line ahead
# through the front window and both gauge dials readable on the back plate.
set -euo pipefail
bin="$1"
# Without a virtual X server or ImageMagick this test cannot run: 77 makes ctest say SKIPPED.
command -v xvfb-run >/dev/null || { echo "skipped: no xvfb-run"; exit 77; }
command -v convert >/dev/null || { echo "skipped: no ImageMagick"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
shot="$dir/cab.png"
# Into the seat (the control zone seats whoever enters it), then the throttle open.
printf 'frame 2 teleport 0.8 2.35 -4.25\nframe 40 down W\n' >"$dir/in.txt"

SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 \
  xvfb-run -a -s "-screen 0 1280x720x24" \
  "$bin" --scene SampleScene --width 1280 --height 720 --frames 240 --dt 0.033 --input "$dir/in.txt" \
         --screenshot "$shot" --dump "$dir/end.json" --data-dir "$dir/data" >"$dir/out.txt" 2>&1 || {
  cat "$dir/out.txt"; echo "FAIL: windowed run failed"; exit 1; }
[ -s "$shot" ] || { cat "$dir/out.txt"; echo "FAIL: no screenshot"; exit 1; }
grep -q '"controll": true' "$dir/end.json" || { echo "FAIL: not seated"; exit 1; }
grep -q '"speedText": "[1-9][0-9]* km/h"' "$dir/end.json" || { echo "FAIL: the train did not move"; exit 1; }

# The dials' cream faces in the day's light: two discs of about 75 px radius on the back
# plate, light and only a little warm.
face() { convert "$1" -crop 360x180+430+505 +repage -fx "(r>0.7 && g>0.6 && b>0.42 && g>0.75*r) ? 1 : 0" \
           -format "%[fx:int(mean*1000)]" info:; }
cream=$(face "$shot")
[ "$cream" -gt 150 ] || { echo "FAIL: gauge faces not visible (cream $cream per mille of the dials' corner)"; exit 1; }
# Sky (hazy near the horizon, as the day's fog makes it) through the front window, above
# the crosshair: bright and unsaturated, unlike the dark red cab wall around it.
pixel() { convert "$shot" -format "%[fx:int(255*p{$1}.r)] %[fx:int(255*p{$1}.g)] %[fx:int(255*p{$1}.b)]" info:; }
read -r r g b <<<"$(pixel 700,320)"
[ "$b" -gt 150 ] && [ $((r - b)) -lt 40 ] || { echo "FAIL: no sky through the front window ($r,$g,$b)"; exit 1; }

# The same seat at night: the cab takes the night (the lantern's warm pool and the firebox,
# not the day's light), so its wall is far darker than by day, and the dials read in the
# lamp's warm light rather than glaring cream.
printf 'frame 2 timeofday DefaultNight\nframe 3 teleport 0.8 2.35 -4.25\n' >"$dir/night.txt"
SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 \
  xvfb-run -a -s "-screen 0 1280x720x24" \
  "$bin" --scene SampleScene --width 1280 --height 720 --frames 150 --dt 0.033 --input "$dir/night.txt" \
         --screenshot "$dir/night.png" --dump "$dir/night.json" --data-dir "$dir/data" >"$dir/out.txt" 2>&1 || {
  cat "$dir/out.txt"; echo "FAIL: windowed night run failed"; exit 1; }
grep -q '"isNight": true' "$dir/night.json" || { echo "FAIL: it is not night"; exit 1; }
avg() { convert "$1" -crop "$2" +repage -resize '1x1!' -format '%[fx:int(255*r)]' info:; }
day=$(avg "$shot" 120x160+20+560) night=$(avg "$dir/night.png" 120x160+20+560)
[ $((night * 10)) -lt $((day * 7)) ] || { echo "FAIL: the cab wall is as bright at night ($night) as by day ($day)"; exit 1; }
glare=$(face "$dir/night.png")
warm=$(convert "$dir/night.png" -crop 360x180+430+505 +repage -fx "(r>0.36 && g>0.55*r && b>0.16 && b<0.8*g) ? 1 : 0" \
          -format "%[fx:int(mean*1000)]" info:)
[ "$glare" -lt 30 ] && [ "$warm" -gt 150 ] || { echo "FAIL: the dials at night: $glare per mille day-bright, $warm lamp-lit"; exit 1; }
echo ok
