#!/usr/bin/env bash
# The lobby, its class window and the run's pause window in a real window under a virtual
# X server: a dusk sky over a warm street with the red START banner ahead; the class board
# dark over the street; the pause panel dark over the run.
set -euo pipefail
bin="$1"
# Without a virtual X server or ImageMagick this test cannot run: 77 makes ctest say SKIPPED.
command -v xvfb-run >/dev/null || { echo "skipped: no xvfb-run"; exit 77; }
command -v convert >/dev/null || { echo "skipped: no ImageMagick"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# Stepping into the noticeboard's volume is the set-up of the class window's picture.
printf 'at 0.2 teleport -4.5 0.3 -3\nat 0.8 click Class_Prospector\n' >"$dir/class.in"
printf 'at 0.8 press Escape\n' >"$dir/pause.in"

shoot() {  # NAME SCENE [ARGS...]
  local name="$1" scene="$2"; shift 2
  # Mesa and D-Bus keep a few allocations until exit; they are not ours to free.
  SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 \
    xvfb-run -a -s "-screen 0 1280x720x24" \
    "$bin" --scene "$scene" --width 1280 --height 720 --frames 45 --dt 0.033 \
           --screenshot "$dir/$name.png" --data-dir "$dir/data" "$@" >"$dir/$name.log" 2>&1 || {
    cat "$dir/$name.log"; echo "FAIL: windowed run of $name failed"; exit 1; }
  [ -s "$dir/$name.png" ] || { cat "$dir/$name.log"; echo "FAIL: no screenshot of $name"; exit 1; }
}
pixel() { convert "$1" -format "%[fx:int(255*p{$2}.r)] %[fx:int(255*p{$2}.g)] %[fx:int(255*p{$2}.b)]" info:; }

shoot lobby MetaScene
shoot class MetaScene --input "$dir/class.in"
shoot pause SampleScene --input "$dir/pause.in"

read -r r g b <<<"$(pixel "$dir/lobby.png" 640,5)"
[ "$b" -gt "$r" ] && [ "$b" -gt 90 ] || { echo "FAIL: no dusk sky overhead ($r,$g,$b)"; exit 1; }
read -r r g b <<<"$(pixel "$dir/lobby.png" 640,600)"
[ "$r" -gt "$b" ] && [ "$r" -gt 100 ] || { echo "FAIL: no warm street underfoot ($r,$g,$b)"; exit 1; }
read -r r g b <<<"$(pixel "$dir/lobby.png" 640,325)"
[ "$r" -gt 120 ] && [ "$g" -lt 80 ] || { echo "FAIL: no red START banner ahead ($r,$g,$b)"; exit 1; }
grep -q "Class selected: Prospector" "$dir/class.log" || { echo "FAIL: the class was not picked"; exit 1; }
read -r r g b <<<"$(pixel "$dir/class.png" 800,510)"
[ "$r" -lt 60 ] && [ "$g" -lt 60 ] && [ "$b" -lt 60 ] || { echo "FAIL: no class board ($r,$g,$b)"; exit 1; }
read -r r g b <<<"$(pixel "$dir/pause.png" 640,560)"
[ "$r" -lt 50 ] && [ "$g" -lt 50 ] && [ "$b" -lt 50 ] || { echo "FAIL: no pause panel ($r,$g,$b)"; exit 1; }
echo ok
