#!/usr/bin/env bash
# The same mouse movements played at 20 and at 144 frames a second leave the view at the
# same angles: a mouse turns by a fixed angle per pixel, never by the frame time.
set -u
bin="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# Frame-numbered moves: the same deltas on the same frames whatever their length.
printf 'frame 5 mouse 300 -40\nframe 6 mouse 660 0\nframe 9 mouse -120 90\nframe 12 quit\n' >"$tmp/in.txt"
angles() { grep -o '"[xy]Rotation": [-0-9.e]*' "$1" | awk '{printf "%s ", $2}'; }
for dt in 0.05 0.0069444; do
  "$bin" --headless --scene SampleScene --dt "$dt" --frames 100 --input "$tmp/in.txt" --data-dir "$tmp/data" \
    --dump "$tmp/$dt.json" 2>"$tmp/err" || fail "run at dt $dt exited $?: $(tail -3 "$tmp/err")"
done
a=$(angles "$tmp/0.05.json"); b=$(angles "$tmp/0.0069444.json")
echo "dt 1/20: $a   dt 1/144: $b"
[ "$a" = "$b" ] || fail "the view differs with the frame rate"
# 840 px right at 180/1920 degrees per pixel is 78.75 degrees; 50 px up is -4.6875 of pitch.
[ "$a" = "-4.6875 78.75 " ] || fail "unexpected angles $a"
echo ok
