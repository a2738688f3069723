#!/usr/bin/env bash
# Renders the showcase in a real window under a virtual X server and checks the picture:
# not blank, the sky blue overhead, the fog colour at the horizon, the sunlit top of the
# red box brighter than its side.
set -euo pipefail
bin="$1"
# Without a virtual X server or ImageMagick this test cannot run: 77 makes ctest say SKIPPED.
command -v xvfb-run >/dev/null || { echo "skipped: no xvfb-run"; exit 77; }
command -v convert >/dev/null || { echo "skipped: no ImageMagick"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
shot="$dir/showcase.png"

# Mesa and D-Bus keep a few allocations until exit; they are not ours to free.
SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 \
  xvfb-run -a -s "-screen 0 1280x720x24" \
  "$bin" --scene Showcase --width 1280 --height 720 --frames 20 --dt 0.033 \
         --screenshot "$shot" --data-dir "$dir/data" >"$dir/out.txt" 2>&1 || {
  cat "$dir/out.txt"; echo "FAIL: windowed run failed"; exit 1; }
[ -s "$shot" ] || { cat "$dir/out.txt"; echo "FAIL: no screenshot"; exit 1; }

size=$(identify -format "%wx%h" "$shot")
[ "$size" = "1280x720" ] || { echo "FAIL: screenshot is $size"; exit 1; }

# A blank or single-colour frame has almost no spread.
spread=$(convert "$shot" -format "%[fx:standard_deviation*1000]" info: | cut -d. -f1)
[ "$spread" -gt 50 ] || { echo "FAIL: picture looks blank (spread $spread)"; exit 1; }

pixel() { convert "$shot" -format "%[fx:int(255*p{$1}.r)] %[fx:int(255*p{$1}.g)] %[fx:int(255*p{$1}.b)]" info:; }
fail=0
# near NAME X,Y R G B TOLERANCE
near() {
  read -r r g b <<<"$(pixel "$2")"
  local dr=$((r - $3)) dg=$((g - $4)) db=$((b - $5))
  if [ ${dr#-} -gt "$6" ] || [ ${dg#-} -gt "$6" ] || [ ${db#-} -gt "$6" ]; then
    echo "FAIL: $1 at $2 is ($r,$g,$b), expected about ($3,$4,$5)"; fail=1
  else
    echo "ok: $1 at $2 is ($r,$g,$b)"
  fi
}
near "sky overhead" 640,5 98 147 215 25
near "fog at the horizon" 1100,272 219 204 173 20
near "sunlit top of the red box" 440,340 249 75 48 30

read -r tr tg tb <<<"$(pixel 440,340)"
read -r sr sg sb <<<"$(pixel 400,380)"
if [ "$tr" -le $((sr + 30)) ]; then
  echo "FAIL: the box's sunlit top ($tr) is not brighter than its side ($sr)"; fail=1
fi
exit $fail
