#!/usr/bin/env bash
# The window asks for multisampling and says what it got: none when none is asked for, the
# samples asked for (or none, with the refusal logged) otherwise; both runs draw.
set -euo pipefail
bin="$1"
command -v xvfb-run >/dev/null || { echo "skipped: no xvfb-run"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
for m in 0 4; do
  SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 640x360x24" \
    "$bin" --scene DayNight --width 640 --height 360 --frames 5 --msaa $m --dump "$dir/$m.json" \
           --data-dir "$dir/data" >"$dir/$m.txt" 2>&1 || { cat "$dir/$m.txt"; echo "FAIL: run with --msaa $m"; exit 1; }
  got=$(grep -o '"msaa": [0-9]*' "$dir/$m.json" | grep -o '[0-9]*$')
  grep -q '"framesDrawn": [1-9]' "$dir/$m.json" || { echo "FAIL: --msaa $m drew nothing"; exit 1; }
  echo "--msaa $m: granted $got"
  if [ "$m" = 0 ]; then
    [ "$got" = 0 ] || { echo "FAIL: samples granted with none asked"; exit 1; }
  elif [ "$got" != "$m" ]; then
    [ "$got" = 0 ] && grep -q "multisampling refused" "$dir/$m.txt" || { echo "FAIL: $got samples without a word"; exit 1; }
  fi
done
if "$bin" --headless --msaa 4 --frames 1 >/dev/null 2>&1; then echo "FAIL: --msaa taken with --headless"; exit 1; fi
echo ok
