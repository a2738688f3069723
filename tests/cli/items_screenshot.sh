#!/usr/bin/env bash
# The items interface in a real window under a virtual X server: a lamp taken into the
# inventory and held in hand, a gold bar on the supply table under the crosshair with its
# outline, its name and tags, and the Grab and Take buttons; the slot bar below.
set -euo pipefail
bin="$1"
# Without a virtual X server or ImageMagick this test cannot run: 77 makes ctest say SKIPPED.
command -v xvfb-run >/dev/null || { echo "skipped: no xvfb-run"; exit 77; }
command -v convert >/dev/null || { echo "skipped: no ImageMagick"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
shot="$dir/items.png"
cat >"$dir/in.txt" <<'SCRIPT'
at 0.3 teleport 3.8 0.05 -4.6
at 0.4 turn 19.1 49.4
at 0.8 press Q
at 1.0 press 2
at 1.2 turn 22.3 129.8
SCRIPT

SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 \
  xvfb-run -a -s "-screen 0 1280x720x24" \
  "$bin" --scene SampleScene --width 1280 --height 720 --frames 110 --dt 0.02 --input "$dir/in.txt" \
         --screenshot "$shot" --dump "$dir/dump.json" --data-dir "$dir/data" >"$dir/out.txt" 2>&1 || {
  cat "$dir/out.txt"; echo "FAIL: windowed run failed"; exit 1; }
[ -s "$shot" ] || { cat "$dir/out.txt"; echo "FAIL: no screenshot"; exit 1; }
spread=$(convert "$shot" -format "%[fx:standard_deviation*1000]" info: | cut -d. -f1)
[ "$spread" -gt 50 ] || { echo "FAIL: picture looks blank (spread $spread)"; exit 1; }

grep -q '"hover": "Gold Bar"' "$dir/dump.json" || { echo "FAIL: the gold bar is not hovered"; exit 1; }
for text in '"Gold bar"' '"Sells well"' '"Grab"' '"Take"'; do
  grep -q "\"text\": $text" "$dir/dump.json" || { echo "FAIL: no label $text shown"; exit 1; }
done
# The outline: white pixels around the bar at the centre of the view.
white=$(convert "$shot" -crop 150x110+565+275 -fuzz 6% -fill black +opaque white -fill white -opaque white \
        -format "%[fx:int(mean*w*h)]" info:)
[ "$white" -gt 150 ] || { echo "FAIL: no outline around the hovered bar ($white white pixels)"; exit 1; }
# ... in one piece: a single white region bigger than the crosshair's strokes, not a rim
# broken into fragments at the bar's edges.
pieces=$(convert "$shot" -crop 150x110+565+275 +repage -fuzz 6% -fill black +opaque white -fill white -opaque white \
           -define connected-components:verbose=true -connected-components 8 null: |
         awk 'NR > 1 && $NF == "srgba(255,255,255,1)" && $4 >= 40 { n++ } END { print n + 0 }')
[ "$pieces" -eq 1 ] || { echo "FAIL: the outline is in $pieces pieces, not one silhouette"; exit 1; }
echo ok
