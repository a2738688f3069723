#!/usr/bin/env bash
# Screenshots of the "DayNight" scene in the day and in each night variant, under Xvfb:
# each look must read at a glance, so the average colour of the sky and of the lit ground
# is checked for the hue that names it.
set -u
bin="$1"
# Without a virtual X server or ImageMagick this test cannot run: 77 makes ctest say SKIPPED.
command -v xvfb-run >/dev/null || { echo "skipped: no xvfb-run"; exit 77; }
command -v convert >/dev/null || { echo "skipped: no ImageMagick"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The GL driver keeps a few allocations to the end of the process; they are not ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
# Average "r g b" (0..255) of a region WxH+X+Y.
avg() { convert "$1" -crop "$2" +repage -resize '1x1!' -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:; }

for v in Day DefaultNight PurplerNight RedNight GreenNight; do
  printf 'frame 2 timeofday %s\n' "$v" >"$tmp/$v.txt"
  SDL_VIDEODRIVER=x11 xvfb-run -a "$bin" --scene DayNight --width 640 --height 360 --input "$tmp/$v.txt" \
    --data-dir "$tmp/data" --screenshot "$tmp/$v.png" --frames 6 >"$tmp/$v.log" 2>&1 \
    || fail "$v: screenshot run failed: $(tail -3 "$tmp/$v.log")"
  read -r r g b <<<"$(avg "$tmp/$v.png" 640x180+0+0)"
  read -r gr gg gb <<<"$(avg "$tmp/$v.png" 640x100+0+260)"
  echo "$v: sky $r $g $b, ground $gr $gg $gb"
  case "$v" in
    Day) [ "$b" -gt 150 ] && [ "$gg" -gt 70 ] && [ "$gr" -gt "$gb" ] || fail "the day is not a bright blue sky over sunlit ground" ;;
    DefaultNight) [ "$b" -lt 90 ] && [ "$b" -gt "$r" ] && [ "$gg" -lt 60 ] || fail "the default night is not a dark blue-grey" ;;
    PurplerNight) [ "$r" -gt $((g * 3 / 2)) ] && [ "$b" -gt $((g * 2)) ] || fail "the purple night is not purple" ;;
    RedNight) [ "$r" -gt $((g * 3)) ] && [ "$r" -gt $((b * 3)) ] || fail "the red night is not red" ;;
    GreenNight) [ "$g" -gt $((r * 2)) ] && [ "$g" -gt $((b * 3 / 2)) ] || fail "the green night is not green" ;;
  esac
done
echo ok
