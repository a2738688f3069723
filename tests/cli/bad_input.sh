#!/usr/bin/env bash
# Hostile options, paths and files: each is refused at start-up with exit 2 and one exact
# line, or handled without harm (a dump through a symlink, a pipe or a device node; a corrupt
# store set aside with every earlier copy kept).
set -u
bin="$1"
tmp=$(mktemp -d)
trap 'chmod -R u+rwx "$tmp"; rm -rf "$tmp"' EXIT
chmod 755 "$tmp"
fail() { echo "FAIL: $*"; exit 1; }
run() { "$@"; }
# Permission cases run as an unprivileged user: root reads and writes anything.
as_user() { if [ "$(id -u)" -eq 0 ]; then setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; else "$@"; fi; }

touch "$tmp/afile"
mkfifo "$tmp/fifo"
mkdir "$tmp/folder" "$tmp/ro" "$tmp/open" && chmod 555 "$tmp/ro" && chmod 777 "$tmp/open"
mkdir "$tmp/locked" && echo '{"Bonds": 3}' >"$tmp/locked/store.json" && chmod 000 "$tmp/locked/store.json" && chmod 777 "$tmp/locked"
mkdir "$tmp/stuck" && echo '{broken' >"$tmp/stuck/store.json" && chmod 555 "$tmp/stuck"

# runner | options | exit code | the exact line on stderr
cases=(
  "run|--seconds abc|2|ironhaul: --seconds: 'abc' is not a number"
  "run|--seconds nan|2|ironhaul: --seconds: 'nan' is not a number"
  "run|--seconds 1e999|2|ironhaul: --seconds: '1e999' is out of range (0 to 1e+09)"
  "run|--seconds -1|2|ironhaul: --seconds: '-1' is out of range (0 to 1e+09)"
  "run|--dt nan|2|ironhaul: --dt: 'nan' is not a number"
  "run|--dt inf|2|ironhaul: --dt: 'inf' is not a number"
  "run|--dt 0x1p-4|2|ironhaul: --dt: '0x1p-4' is not a number"
  "run|--dt 2|2|ironhaul: --dt: '2' is out of range (0.0001 to 1)"
  "run|--frames -1|2|ironhaul: --frames: '-1' is out of range (0 to 9223372036854775807)"
  "run|--frames 1e3|2|ironhaul: --frames: '1e3' is not a whole number"
  "run|--seed -1|2|ironhaul: --seed: '-1' is out of range (0 to 18446744073709551615)"
  "run|--seed 18446744073709551616|2|ironhaul: --seed: '18446744073709551616' is out of range (0 to 18446744073709551615)"
  "run|--seed 12abc|2|ironhaul: --seed: '12abc' is not a whole number"
  "run|--width 1e9|2|ironhaul: --width: '1e9' is not a whole number"
  "run|--data-dir $tmp/afile|2|ironhaul: --data-dir: $tmp/afile: it is not a folder"
  "run|--data-dir $tmp/afile/sub|2|ironhaul: --data-dir: $tmp/afile/sub: cannot create it: Not a directory"
  "as_user|--data-dir $tmp/ro|2|ironhaul: --data-dir: $tmp/ro: cannot write in it: Permission denied"
  "as_user|--data-dir $tmp/locked|2|ironhaul: store: $tmp/locked/store.json cannot be read (Permission denied); it is left as it is"
  "as_user|--data-dir $tmp/stuck|2|ironhaul: store: $tmp/stuck/store.json is corrupt and could not be moved aside to $tmp/stuck/store.json.corrupt-1 (Permission denied)"
  "run|--dump $tmp/fifo|2|ironhaul: --dump: $tmp/fifo: it is a pipe with no reader"
  "run|--dump $tmp/folder|2|ironhaul: --dump: $tmp/folder: it is a folder"
  "run|--dump $tmp/afile/out.json|2|ironhaul: --dump: $tmp/afile/out.json: its folder $tmp/afile: it is not a folder"
  "as_user|--dump $tmp/ro/out.json|2|ironhaul: --dump: $tmp/ro/out.json: its folder $tmp/ro: cannot write in it: Permission denied"
  "run|--record $tmp/fifo|2|ironhaul: --record: $tmp/fifo: it is a pipe with no reader"
  "run|--record $tmp/folder|2|ironhaul: --record: $tmp/folder: it is a folder"
  "run|--record $tmp/afile/in.txt|2|ironhaul: --record: $tmp/afile/in.txt: Not a directory"
  "as_user|--record $tmp/ro/in.txt|2|ironhaul: --record: $tmp/ro/in.txt: Permission denied"
  "run|--report $tmp/folder|2|ironhaul: --report: $tmp/folder: it is a folder"
  "run|--samples $tmp/folder|2|ironhaul: --samples: $tmp/folder: it is a folder"
  "run|--input /dev/zero|2|ironhaul: bad input script: /dev/zero: the input script is larger than 16 MiB"
  "run|--input $tmp/folder|2|ironhaul: bad input script: $tmp/folder: cannot open the input script: it is a folder"
)
for c in "${cases[@]}"; do
  IFS='|' read -r runner opts want line <<<"$c"
  base=(--headless)
  case "$opts" in *--data-dir*) ;; *) base+=(--data-dir "$tmp/$([ "$runner" = as_user ] && echo open || echo data)") ;; esac
  case "$opts" in *--frames* | *--seconds*) ;; *) base+=(--frames 5) ;; esac
  # shellcheck disable=SC2086
  $runner timeout 60 "$bin" "${base[@]}" $opts >"$tmp/out" 2>"$tmp/err"
  rc=$?
  [ "$rc" -eq "$want" ] || fail "$opts exited $rc, not $want: $(tail -3 "$tmp/err")"
  grep -qxF -- "$line" "$tmp/err" || fail "$opts: no line \"$line\" in: $(cat "$tmp/err")"
done
# The unreadable store is left exactly as it was.
[ "$(cat "$tmp/locked/store.json")" = '{"Bonds": 3}' ] || fail "the unreadable store was touched"
[ -z "$(ls "$tmp/locked" | grep -v '^store.json$')" ] || fail "files appeared beside the unreadable store: $(ls "$tmp/locked")"
[ "$(cat "$tmp/stuck/store.json")" = '{broken' ] || fail "the corrupt store that could not be moved was touched"

# Tiny numbers in a script are plain numbers, not a crash mid-run.
printf 'at 0.1 teleport 1e-40 0 0\nat 0.1 damage 1e-40\nat 0.1 look 10 1.17e-38 0\nat 0.2 quit\n' >"$tmp/tiny.txt"
"$bin" --headless --seconds 5 --scene SampleScene --data-dir "$tmp/data" --input "$tmp/tiny.txt" 2>"$tmp/err" ||
  fail "tiny numbers: exit $?: $(tail -3 "$tmp/err")"

# A dump follows a symlink (the link stays), writes through a pipe to its reader and into
# a device node without replacing either.
ln -s "$tmp/target.json" "$tmp/link.json"
"$bin" --headless --frames 3 --data-dir "$tmp/data" --dump "$tmp/link.json" 2>/dev/null || fail "dump through a symlink failed"
[ -L "$tmp/link.json" ] || fail "the symlink was replaced"
grep -q '"frame": 3' "$tmp/target.json" || fail "the symlink's target has no dump"
cat "$tmp/fifo" >"$tmp/piped.json" &
reader=$!
"$bin" --headless --frames 3 --data-dir "$tmp/data" --dump "$tmp/fifo" 2>"$tmp/err" || fail "dump into a pipe: exit $?: $(tail -3 "$tmp/err")"
wait "$reader"
[ -p "$tmp/fifo" ] || fail "the pipe was replaced"
grep -q '"frame": 3' "$tmp/piped.json" || fail "the pipe's reader got no dump"
# A device node of our own (as root): a regression must not be able to replace the
# system's /dev/null while this test runs.
if mknod -m 666 "$tmp/null" c 1 3 2>/dev/null; then
  "$bin" --headless --frames 3 --data-dir "$tmp/data" --dump "$tmp/null" 2>"$tmp/err" || fail "dump into a device failed: $(tail -3 "$tmp/err")"
  [ -c "$tmp/null" ] || fail "the device node was replaced by a file"
fi

# Two corrupt stores in turn: both copies are kept, and the log names where each went.
mkdir "$tmp/bad"
for n in 1 2; do
  echo "{broken $n" >"$tmp/bad/store.json"
  "$bin" --headless --frames 2 --data-dir "$tmp/bad" 2>"$tmp/err" || fail "corrupt store $n: exit $?"
  grep -qxF "warning: store: $tmp/bad/store.json is corrupt; moved it to $tmp/bad/store.json.corrupt-$n and started empty" "$tmp/err" ||
    fail "corrupt store $n: $(grep store "$tmp/err")"
  [ "$(cat "$tmp/bad/store.json.corrupt-$n")" = "{broken $n" ] || fail "copy $n lost"
done
echo ok
