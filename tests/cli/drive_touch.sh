#!/usr/bin/env bash
# The binary in touch mode (--touch) driven by the touch scenario script: seated by walking
# into the cab with the on-screen joystick, a minute of throttle, standing up with the jump
# button, stepping off, and the train coasting to a stop.
set -euo pipefail
bin="$1"
script="$(cd "$(dirname "$0")/../scenarios/scripts" && pwd)/drive_touch.txt"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"  # the script's dumps land here
"$bin" --headless --touch --scene SampleScene --input "$script" --seconds 80 --data-dir "$dir/data" >out.txt 2>&1 || {
  cat out.txt; echo "FAIL: run failed"; exit 1; }
has() { grep -q "$2" "$1" || { echo "FAIL: $1 lacks $2"; exit 1; }; }
has seated.json '"isPC": false'
has seated.json '"controll": true'
has driving.json '"smoke": true'
has walked.json '"playerOnTrain": true'
has stepped_off.json '"playerOnTrain": false'
has stopped.json '"currentSpeed": 0.0'
has stopped.json '"speedText": "0 km/h"'
grep -q "touch down" out.txt || { echo "FAIL: no touch-look"; exit 1; }
echo ok
