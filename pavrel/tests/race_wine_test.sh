#!/bin/sh
# The cleanup wizard's deletion under Wine while another Windows program
# keeps swapping, with MoveFileEx, a listed folder for one that holds a link
# to a tree outside the drive under the listed name (pavrel_race.exe, which
# says what it checks): 10 runs of 300 files, with a read-only question for
# every tenth. The prefix gets a drive D: and a drive E: made here; Wine
# cannot make a junction from a program, so the link D:\d2\sw is a symbolic
# link made on the Linux side, which Wine shows as a junction. After the
# runs the test compares, on the Linux side, the tree outside with what was
# made there: every file in place, unchanged.
# Usage: race_wine_test.sh PAVREL_RACE_EXE
set -e
exe=$1
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/pavrel/tests/race_drives.sh"

# (into a file: Wine's own services, started with the program, keep a pipe open)
rc=0
sh "$src/scripts/wine-run.sh" "$exe" here 10 300 >"$work/out" 2>&1 || rc=$?
tr -d '\r' <"$work/out"
[ $rc = 0 ] || fail "the race program failed"
# On the Linux side: every file outside as it was made, the read-only ones still so.
files=$(cd "$work/outside/d/sw" && ls | wc -l)
[ "$files" -eq 300 ] || fail "$files files outside, not 300"
for i in $(seq 0 299); do
  f=$(printf '%s/outside/d/sw/f%03d.bak' "$work" "$i")
  [ "$(cat "$f")" = "outside $i" ] || fail "$f: $(cat "$f")"
  writable=$(stat -c %A "$f" | cut -c3)
  if [ $((i % 10)) -eq 0 ]; then [ "$writable" = - ] || fail "$f lost its read-only attribute"; fi
done
[ -L "$work/drive/d2/sw" ] && [ -d "$work/drive/d/sw" ] && [ ! -L "$work/drive/d/sw" ] || fail "the folders were not put back"
echo "the deletion took nothing outside the listed paths: ok"
