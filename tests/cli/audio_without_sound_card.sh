#!/bin/bash
# A machine with no sound card still starts the game: the audio module warns and mixes
# into nothing. An unknown driver list stands in for the missing card.
set -eu
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
ALSOFT_DRIVERS=no-such-driver "$bin" --headless --frames 30 --data-dir "$dir/data" --dump "$dir/dump.json" --log "$dir/log.txt"
grep -q "no sound output device" "$dir/log.txt" || { echo "no warning logged"; exit 1; }
grep -q '"output": *"loopback"' "$dir/dump.json" || { echo "no fallback output in the dump"; cat "$dir/dump.json"; exit 1; }
grep -q '"audio"' "$dir/dump.json" || { echo "no audio state in the dump"; exit 1; }
# The headless default: OpenAL's null output.
"$bin" --headless --frames 5 --data-dir "$dir/data" --dump "$dir/dump2.json"
grep -q '"output": *"device"' "$dir/dump2.json" || { echo "headless run did not open the null device"; exit 1; }
