#!/usr/bin/env bash
# The sun's shadows in a real window: the start of the run seen twice, once as it starts
# (high quality) and once with the pause window's low-quality toggle set. With shadows the
# posts and the poles darken the ground beside the train; low quality has none (its only
# other difference, no lamps, makes the low picture darker, never lighter).
set -euo pipefail
bin="$1"
command -v xvfb-run >/dev/null || { echo "skipped: no xvfb-run"; exit 77; }
command -v convert >/dev/null || { echo "skipped: no ImageMagick"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# The same pause in both, so both have run the same game time.
printf 'frame 5 press Escape\nframe 8 click QualityToggle\nframe 11 press Escape\nframe 50 dump %s/low.json\n' "$dir" >"$dir/low.txt"
printf 'frame 5 press Escape\nframe 11 press Escape\nframe 50 dump %s/high.json\n' "$dir" >"$dir/high.txt"
for q in low high; do
  SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 \
    xvfb-run -a -s "-screen 0 1280x720x24" \
    "$bin" --scene SampleScene --width 1280 --height 720 --frames 60 --dt 0.05 --seed 3 \
           --input "$dir/$q.txt" --screenshot "$dir/$q.png" --data-dir "$dir/data" >"$dir/$q.out" 2>&1 || {
    cat "$dir/$q.out"; echo "FAIL: windowed run failed ($q)"; exit 1; }
done
python3 - "$dir" <<'PY'
import json, sys
d = sys.argv[1]
for q, want in (("low", False), ("high", True)):
    j = json.load(open(f"{d}/{q}.json"))
    assert j["pause"]["shadows"] is want and j["render"]["shadows"] is want, (q, j["pause"], j["render"])
PY
# The share of pixels at least 6 % darker with shadows than without.
# (Minus_Src: the second image taken from the first, here low quality less high.)
darker=$(convert "$dir/low.png" "$dir/high.png" -compose Minus_Src -composite -colorspace gray -threshold 6% \
         -format "%[fx:int(mean*1000)]" info:)
echo "pixels darker with shadows: ${darker} per mille"
[ "$darker" -ge 8 ] || { echo "FAIL: hardly any shadow (${darker} per mille darker)"; exit 1; }
echo ok
