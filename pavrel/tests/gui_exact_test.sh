#!/bin/sh
# The cleanup wizard under Wine removes exactly the ticked files it listed,
# whatever changed since the search. The prefix gets a drive D: that is a
# scratch tree made here: folders whose names end in a dot or a blank beside
# their plain twins; folders protected with a trailing backslash and another
# letter case, with leading blanks, a ".." step and a trailing dot, in the
# "\\?\" form and by their short (8.3) name; a read-only file with a second
# name outside the drive; a link to a file outside the drive, which Wine
# shows as a plain file (XP has no links to files). After the search the
# test, on the Linux side, swaps a listed folder for a symbolic link to a
# folder outside the drive and replaces a listed file by one whose name
# differs only in case; then it unticks one row and removes the others,
# and while the read-only question of the last one is open it points D: at
# another tree with the same paths. It compares the trees before and after: exactly the ticked
# rows that are still the files listed, on the drive searched, are gone.
# Then it searches that other tree, points D: back and removes: nothing
# goes, every row is refused.
# Usage: gui_exact_test.sh PAVREL_EXE HELPER_EXE (pavrel_race.exe, for short names)
set -e
exe=$1
helper=$2
src=$(cd "$(dirname "$0")/../.." && pwd)
d=$(cd "$(dirname "$exe")" && pwd)
while [ "$d" != / ] && [ ! -f "$d/CMakeCache.txt" ]; do d=$(dirname "$d"); done
gui_tree=$d
work=$(mktemp -d)
export SUITE_WINEPREFIX=$work/prefix
drive=$work/drive
drive2=$work/drive2
outside=$work/outside
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
. "$src/tests/gui/lib.sh"

# wait_for WHAT COMMAND...: up to 30 s until the command succeeds.
wait_for() {
  what=$1; shift
  i=0
  until "$@" >/dev/null 2>&1; do
    i=$((i + 1)); [ $i -lt 60 ] || fail "waited in vain for $what"; sleep 0.5
  done
}
put() { mkdir -p "$(dirname "$1")"; printf '%s' "$2" >"$1"; }
# Every file of both drives and of the folder outside them, with its
# contents and whether it may be written (Wine's read-only attribute).
tree() {
  for top in "$drive" "$drive2" "$outside"; do
    (cd "$top" && find . -type f | sort | while read -r f; do
      printf '%s:%s: %s %s\n' "$top" "$f" "$(cat "$f")" "$(stat -c %A "$f" | cut -c3)"
    done)
  done
}
point_d() { rm -f "$WINEPREFIX/dosdevices/d:"; ln -s "$1" "$WINEPREFIX/dosdevices/d:"; }

put "$drive/dd/same.bak" 'protected'       # D:\dd, protected as "D:\dd\"
put "$drive/dd./own.bak" 'dotted'
put "$drive/sp/y.bak" 'protected'          # D:\sp, protected as "d:\SP\"
put "$drive/sp /x.bak" 'blank'
put "$drive/sw/s.bak" 'listed'
put "$outside/s.bak" 'outside'
put "$drive/V.BAK" 'listed'
put "$drive/t.bak" 'unticked'
put "$drive/plain.bak" 'plain'
put "$drive/keep/k.bak" 'protected'       # as "  D:\x\..\keep. "
put "$drive/Long folder name/l.bak" 'protected'  # by its short name
put "$drive/q/q.bak" 'protected'          # as "\\?\D:\q"
put "$drive/h/linked.bak" 'linked'         # read-only, a second name outside
ln "$drive/h/linked.bak" "$outside/linked-other.bak"
chmod a-w "$drive/h/linked.bak"
mkdir -p "$drive/ln"                        # a link to a file outside, listed as a file
put "$outside/target.bak" 'outside'
ln -s "$outside/target.bak" "$drive/ln/f.bak"
put "$drive/zz/ro.bak" 'listed'            # read-only: D: changes while it is asked about
chmod a-w "$drive/zz/ro.bak"
# The other tree D: is pointed at: the same paths, and a folder of its own.
put "$drive2/zz/ro.bak" 'other volume'
chmod a-w "$drive2/zz/ro.bak"
put "$drive2/yy/b.bak" 'other volume'
point_d "$drive"
sh "$src/scripts/wine-run.sh" "$helper" short 'D:\Long folder name' >"$work/short" 2>&1 || fail "no short name: $(cat "$work/short")"
short=$(tr -d '\r\n' <"$work/short")
[ -n "$short" ] && [ "$short" != 'D:\Long folder name' ] || fail "no short name: $short"

win='Vennick ver6.01 for Windows'
export SUITE_LANG=en_US.UTF-8
start "$exe"
driver find "$win" >/dev/null || fail "no window $win"
entry=$(driver items "$win" cbDrive | grep '^D:') || fail "no D: in $(driver items "$win" cbDrive)"
driver select "$win" cbDrive "$entry" >/dev/null || fail "cannot choose $entry"
driver tab "$win" pcMain 1 >/dev/null || fail "no settings tab"
driver type "$win" edFolder1 'D:\dd\' >/dev/null || fail "cannot type the first folder"
driver type "$win" edFolder2 'd:\SP\' >/dev/null || fail "cannot type the second folder"
driver type "$win" edFolder3 '  D:\x\..\keep. ' >/dev/null || fail "cannot type the third folder"
driver type "$win" edFolder4 "$short" >/dev/null || fail "cannot type the fourth folder"
driver type "$win" edFolder5 '\\?\D:\q' >/dev/null || fail "cannot type the fifth folder"
driver tab "$win" pcMain 0 >/dev/null || fail "no main tab"
driver click "$win" sbSearch >/dev/null
wait_for "the search" sh -c "sh '$src/scripts/wine-run.sh' '$driver_exe' text '$win' laResult | grep -q Total"
rows=$(driver rows "$win" lvFile)
printf '%s\n' "$rows" | sort >"$work/rows"
printf '%s\n' 'V.BAK	D:\	6' 'own.bak	D:\dd.\	6' 'plain.bak	D:\	5' 's.bak	D:\sw\	6' 't.bak	D:\	8' \
  'x.bak	D:\sp \	5' 'linked.bak	D:\h\	6' 'f.bak	D:\ln\	7' 'ro.bak	D:\zz\	6' | sort >"$work/expected"
diff "$work/expected" "$work/rows" >&2 || fail "rows differ (expected, found above)"
# The folders in the list's order: the root, then "dd." before "h" before
# "ln" before "sp " before "sw" before "zz".
printf '%s\n' "$rows" | cut -f2 | uniq | tr '\n' '|' | grep -qx 'D:\\|D:\\dd\.\\|D:\\h\\|D:\\ln\\|D:\\sp \\|D:\\sw\\|D:\\zz\\|' ||
  fail "folder order: $(printf '%s\n' "$rows" | cut -f2 | uniq | tr '\n' '|')"

# Since the search: the listed folder sw is now a link out of the drive, and
# the listed V.BAK gave way to a v.bak.
rm -r "$drive/sw"
ln -s "$outside" "$drive/sw"
rm "$drive/V.BAK"
put "$drive/v.bak" 'twin'
tree | LC_ALL=C sort >"$work/before"

n=$(printf '%s\n' "$rows" | grep -n '^t\.bak' | cut -d: -f1)
driver check-item "$win" lvFile $((n - 1)) 0 >/dev/null || fail "cannot untick t.bak"
driver item-checked "$win" lvFile $((n - 1)) | grep -qx 0 || fail "t.bak is still ticked"
driver click "$win" sbDeleteFile >/dev/null
# The root's rows come first: V.BAK's message; then the file with a name
# outside, the link to a file, the folder link, and the question of
# D:\zz\ro.bak.
said=$(driver message "") || fail "no message for V.BAK"
printf '%s' "$said" | grep -q 'V.BAK' && printf '%s' "$said" | grep -q 'was not found' || fail "first message: $said"
driver answer "" ok >/dev/null
said=$(driver message "") || fail "no message for the file with another name"
printf '%s' "$said" | grep -q 'h\\linked.bak' && printf '%s' "$said" | grep -q 'belongs to its other names' ||
  fail "second message: $said"
driver answer "" ok >/dev/null
said=$(driver message "") || fail "no message for the link to a file"
printf '%s' "$said" | grep -q 'ln\\f.bak' && printf '%s' "$said" | grep -q 'is no longer the folder that was searched' ||
  fail "message for the link to a file: $said"
driver answer "" ok >/dev/null
said=$(driver message "") || fail "no message for the folder link"
printf '%s' "$said" | grep -q 'sw\\s.bak' && printf '%s' "$said" | grep -q 'is no longer the folder that was searched' ||
  fail "third message: $said"
driver answer "" ok >/dev/null
driver message Warning | grep -q 'zz\\ro.bak is read only' || fail "no read-only question"
point_d "$drive2"
driver answer Warning yes >/dev/null
said=$(driver message "") || fail "no message for the drive pointed elsewhere"
printf '%s' "$said" | grep -q 'zz\\ro.bak' && printf '%s' "$said" | grep -q 'is no longer the folder that was searched' ||
  fail "fourth message: $said"
driver answer "" ok >/dev/null
wait_for "the deletion" sh -c "sh '$src/scripts/wine-run.sh' '$driver_exe' text '$win' laResult | grep -q removed"
result=$(driver text "$win" laResult)
[ "$result" = "3 Files (0 (KB)) removed." ] || fail "removal text: $result"
[ "$(driver rows "$win" lvFile | cut -f1)" = t.bak ] || fail "rows after removal: $(driver rows "$win" lvFile)"

tree | LC_ALL=C sort >"$work/after"
gone=$(LC_ALL=C comm -23 "$work/before" "$work/after" | sed "s|^$work/||")
made=$(LC_ALL=C comm -13 "$work/before" "$work/after")
expected_gone=$(printf '%s\n' 'drive:./dd./own.bak: dotted w' 'drive:./plain.bak: plain w' 'drive:./sp /x.bak: blank w' |
  LC_ALL=C sort)
[ "$gone" = "$expected_gone" ] || fail "gone from the trees: $gone"
[ -z "$made" ] || fail "changed in the trees: $made"
[ "$(stat -c %A "$outside/linked-other.bak" | cut -c3)" = - ] || fail "the name outside lost its read-only attribute"

# D: leads to the other tree now: searched there, pointed back, nothing goes.
driver click "$win" sbSearch >/dev/null
wait_for "the second search" sh -c "sh '$src/scripts/wine-run.sh' '$driver_exe' text '$win' laResult | grep -q 'Total:2 files'"
point_d "$drive"
tree | LC_ALL=C sort >"$work/before"
driver click "$win" sbDeleteFile >/dev/null
for f in 'yy\\b.bak' 'zz\\ro.bak'; do
  said=$(driver message "") || fail "no message for $f"
  printf '%s' "$said" | grep -q "$f" && printf '%s' "$said" | grep -q 'is no longer the folder that was searched' ||
    fail "message for $f: $said"
  driver answer "" ok >/dev/null
done
wait_for "the second deletion" sh -c "sh '$src/scripts/wine-run.sh' '$driver_exe' text '$win' laResult | grep -q removed"
result=$(driver text "$win" laResult)
[ "$result" = "0 Files (0 (KB)) removed." ] || fail "second removal text: $result"
tree | LC_ALL=C sort >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "the trees changed (before, after above)"
driver close "$win" >/dev/null
ended || fail "still running after close"
echo "pavrel removes exactly the listed files: ok"
