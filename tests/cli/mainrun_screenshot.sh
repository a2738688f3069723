#!/usr/bin/env bash
# The main run in a real window under a virtual X server, seen from the chase camera:
# a railway through open country — sky overhead, green country to the right of the line.
set -euo pipefail
bin="$1"
# Without a virtual X server or ImageMagick this test cannot run: 77 makes ctest say SKIPPED.
command -v xvfb-run >/dev/null || { echo "skipped: no xvfb-run"; exit 77; }
command -v convert >/dev/null || { echo "skipped: no ImageMagick"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
shot="$dir/mainrun.png"

# Mesa and D-Bus keep a few allocations until exit; they are not ours to free.
SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 \
  xvfb-run -a -s "-screen 0 1280x720x24" \
  "$bin" --scene SampleScene --width 1280 --height 720 --frames 60 --dt 0.033 \
         --screenshot "$shot" --data-dir "$dir/data" >"$dir/out.txt" 2>&1 || {
  cat "$dir/out.txt"; echo "FAIL: windowed run failed"; exit 1; }
[ -s "$shot" ] || { cat "$dir/out.txt"; echo "FAIL: no screenshot"; exit 1; }

spread=$(convert "$shot" -format "%[fx:standard_deviation*1000]" info: | cut -d. -f1)
[ "$spread" -gt 50 ] || { echo "FAIL: picture looks blank (spread $spread)"; exit 1; }

pixel() { convert "$shot" -format "%[fx:int(255*p{$1}.r)] %[fx:int(255*p{$1}.g)] %[fx:int(255*p{$1}.b)]" info:; }
read -r r g b <<<"$(pixel 640,5)"
[ "$b" -gt "$r" ] && [ "$b" -gt 150 ] || { echo "FAIL: no sky overhead ($r,$g,$b)"; exit 1; }
read -r r g b <<<"$(pixel 1200,650)"
[ "$g" -gt "$r" ] && [ "$g" -gt "$b" ] || { echo "FAIL: no green country ($r,$g,$b)"; exit 1; }
echo ok
