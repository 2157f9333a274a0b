#!/bin/sh
# The cleanup wizard under Wine keeps every tick change of its list, however
# quickly they come: on a scratch drive D: of 300 files, the search lists
# them all ticked; 10,000 tick changes (each a change, rows in a random
# order) are sent to the list view as fast as a program can send them; the
# list then shows exactly the states sent last, and Remove deletes exactly
# the ticked rows' files and no other.
# Usage: gui_ticks_test.sh PAVREL_EXE
set -e
exe=$1
src=$(cd "$(dirname "$0")/../.." && pwd)
d=$(cd "$(dirname "$exe")" && pwd)
while [ "$d" != / ] && [ ! -f "$d/CMakeCache.txt" ]; do d=$(dirname "$d"); done
gui_tree=$d
work=$(mktemp -d)
export SUITE_WINEPREFIX=$work/prefix
drive=$work/drive
. "$src/tests/gui/lib.sh"
on_exit 'rm -rf "$work"'

# 300 files in the root and in two folders.
i=0
while [ $i -lt 300 ]; do
  case $((i % 3)) in 0) dir=$drive ;; 1) dir=$drive/one ;; 2) dir=$drive/two/deeper ;; esac
  mkdir -p "$dir"
  printf 'file %s\n' $i >"$dir/f$i.bak"
  i=$((i + 1))
done
rm -f "$WINEPREFIX/dosdevices/d:"
ln -s "$drive" "$WINEPREFIX/dosdevices/d:"

win='Vennick ver6.01 for Windows'
export SUITE_LANG=en_US.UTF-8
start "$exe"
driver find "$win" >/dev/null || fail "no window $win"
entry=$(driver items "$win" cbDrive | grep '^D:') || fail "no D: in $(driver items "$win" cbDrive)"
driver select "$win" cbDrive "$entry" >/dev/null || fail "cannot choose $entry"
driver click "$win" sbSearch >/dev/null
await "the search" sh -c "sh '$src/scripts/wine-run.sh' '$driver_exe' text '$win' laResult | grep -q Total"
driver rows "$win" lvFile >"$work/rows"
[ "$(wc -l <"$work/rows")" = 300 ] || fail "rows listed: $(wc -l <"$work/rows")"
driver checked-items "$win" lvFile | grep -c 1 | grep -qx 300 || fail "not every row is ticked after the search"

# The changes, each the opposite of the row's state before it; the states
# they leave, one a row.
awk -v rows=300 -v count=10000 -v changes="$work/changes" -v states="$work/expected" 'BEGIN {
  srand(38); for (r = 0; r < rows; r++) s[r] = 1
  for (k = 0; k < count; k++) { r = int(rand() * rows); s[r] = 1 - s[r]; printf "%d=%d ", r, s[r] > changes }
  for (r = 0; r < rows; r++) print s[r] > states
}'
driver check-items "$win" lvFile "$(cat "$work/changes")" >/dev/null || fail "the changes were not taken"
driver checked-items "$win" lvFile >"$work/shown"
diff "$work/expected" "$work/shown" >/dev/null ||
  fail "$(diff "$work/expected" "$work/shown" | grep -c '^>') of 300 rows do not show the state sent last"

# The ticked rows' files, as paths on the drive; the unticked stay.
paste "$work/expected" "$work/rows" | awk -F '\t' -v drive="$drive" '{
  p = $3 $2; sub(/^D:\\/, drive "/", p); gsub(/\\/, "/", p); print p > ($1 == 1 ? "'"$work/ticked"'" : "'"$work/kept"'")
}'
ticked=$(wc -l <"$work/ticked")
driver click "$win" sbDeleteFile >/dev/null
await "the deletion" sh -c "sh '$src/scripts/wine-run.sh' '$driver_exe' text '$win' laResult | grep -q removed"
result=$(driver text "$win" laResult)
case $result in "$ticked Files ("*) ;; *) fail "removal text: $result (ticked: $ticked)" ;; esac
find "$drive" -type f | sort >"$work/left"
sort "$work/kept" | diff - "$work/left" >&2 || fail "the files left are not the unticked rows' (kept, left above)"
[ "$(driver rows "$win" lvFile | wc -l)" = $((300 - ticked)) ] || fail "rows after removal: $(driver rows "$win" lvFile | wc -l)"
driver close "$win" >/dev/null
ended || fail "still running after close"
echo "PASS: pavrel keeps 10,000 quick tick changes and removes exactly the $ticked ticked files"
