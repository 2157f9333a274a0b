#!/bin/sh
# The installer's refusals under Wine in XP mode on one system (Japanese or
# English), each checked with Wine's reg query, its uninstaller's list and
# the file tree before and after: a folder typed as a relative path, one on
# a drive that does not exist, and three list entries the steps could not
# carry out (a copied file in a subfolder, a device name, a shortcut name
# with a folder) are refused before anything is written; an installed list
# that is not Unicode is refused before the uninstall deletes anything; a
# file the user made read-only stays with the entry, the box names it, and
# the uninstall finishes once the file may go.
# Usage: refusal_test.sh DISTRIBUTION_DIR SHOTS LOCALE (needs DISPLAY)
set -e
. "$(dirname "$0")/lib.sh"

case "$locale" in
  ja*) l=ja cp=CP932 key=JA main="トルヴァネ ver6.01 for WindowsXP" setup_end="トルヴァネ セットアップ"
       install=インストール uninstall_button=アンインストール stop="。"
       not_full="はドライブ名から始まるフルパスではありません" no_drive="のドライブ Q: がありません"
       subfolder="はサブフォルダを含むため使えません" device="はデバイス名のため使えません"
       not_unicode="は Unicode（バイト順マーク付きの UTF-16）で保存されていないため、読み込めません"
       left="次のファイルまたはフォルダを削除できませんでした。" done="「トルヴァネ」 をアンインストールしました。" ;;
  *)   l=en cp=CP1252 key=EN main="Kelvorin ver6.01 for WindowsXP" setup_end="Pelrond Grellow Setup"
       install=Install uninstall_button=Uninstall stop="."
       not_full="is not a full path" no_drive="is on drive Q:, which does not exist"
       subfolder="names a subfolder, which the installer does not create" device="names a device, not a file"
       not_unicode="cannot be read: it is not Unicode text (UTF-16 with its byte-order mark)"
       left="Uninstall could not remove these files and folders:" done="Uninstall finished successfully!!" ;;
esac

# refused WHAT TEXT...: the installer's error box shows, names each TEXT,
# ends with one full stop of the system's language, and is answered.
refused() {
  what=$1; shift
  text=$(box) || fail "$what: no refusal"
  for named; do case "$text" in *"$named"*) ;; *) fail "$what: the refusal does not name '$named': $text" ;; esac; done
  case "$text" in *"$stop") ;; *) fail "$what: the refusal does not end with '$stop': $text" ;; esac
  case "$text" in *"$stop.") fail "$what: the refusal ends with two full stops: $text" ;; esac
  driver answer "$main" ok
}
# untouched WHAT: the tree as before, no entry, no suite key.
untouched() {
  unchanged "$1" "$work/tree.before"
  ! key_exists "$entry" || fail "$1: an uninstall entry was written: $(regq "$entry")"
  ! entries | grep -q "^TOLVANE|" || fail "$1: uninstaller --list shows the entry: $(entries)"
  ! key_exists "$suite" || fail "$1: the suite key was written: $(regq "$suite")"
}
# installed WHAT: the entry is there, as reg query and the uninstaller list it.
installed() {
  key_exists "$entry" || fail "$1: the entry went"
  entries | grep -qx "TOLVANE|||$main" || fail "$1: uninstaller --list: $(entries)"
}
# uninstall: the entry's own command, started as the shell starts it, on
# its page (it keeps the driver's handles, so they go nowhere).
uninstall() {
  sh "$src/scripts/wine-run.sh" "$driver_exe" exec "$(value "$entry" UninstallString)" </dev/null >/dev/null 2>&1
  driver find "$main" || fail "no uninstall window"
  [ "$(driver text "$main" buNext)" = "$uninstall_button" ] || fail "not the uninstall page: $(driver text "$main" buNext)"
  driver click "$main" buNext
}

cp -r "$dist" "$c/setup"
tree >"$work/tree.before"

# The folder box: a relative folder, and one on a drive this machine lacks.
launch "$c/setup" 'C:\setup\nistrel.exe'
driver find "$main" || fail "no installer window"
driver click "$main" buNext
for typed in "Tolvane2|$not_full" "Q:\\Tolvane|$no_drive"; do
  folder=${typed%%|*} why=${typed#*|}
  driver type "$main" edFolder "$folder"
  driver click "$main" buNext
  box >/dev/null && screen "$shots/nistrel-refused-${folder%%[:\\]*}-$l.png"
  refused "the folder $folder" "$folder" "$why"
  [ "$(driver text "$main" buNext)" = "$install" ] || fail "$folder: the window left its choice page"
  [ "$(driver text "$main" edFolder)" = "$folder" ] || fail "$folder: the folder box shows $(driver text "$main" edFolder)"
done
driver click "$main" buCancel
ended || fail "the installer did not end"
untouched "a refused folder"

# Three entries the steps would stop on after files were written, each in a
# copy of the distribution whose list holds it (as the build writes lists).
next=$(ini_text "$dist/nistrel.ini" | awk '/^\[/ { on = $0 == "[Tolvane]" } on && /^File[0-9]+=/ { n++ } END { print n + 1 }')
for damage in "subfolder|Tolvane|File$next=extra\\readme.txt|$subfolder" "device|Tolvane|File$next=CON|$device" \
              "shortcut|pavrel|EN=Tools\\Vennick|$subfolder"; do
  IFS='|' read -r d section line why <<EOF_DAMAGE
$damage
EOF_DAMAGE
  mkdir "$c/$d"
  cp -r "$dist/." "$c/$d/"
  # (the file in a subfolder is there: the copy, not the check of sources, would fail on it)
  [ "$d" != subfolder ] || { mkdir "$c/$d/extra" && echo readme >"$c/$d/extra/readme.txt"; }
  ini_text "$dist/nistrel.ini" | S="[$section]" L="$line" awk '{ print } $0 == ENVIRON["S"] { print ENVIRON["L"] }' |
    unicode_ini >"$c/$d/nistrel.ini"
  [ "$(driver profile "C:\\$d\\nistrel.ini" "$section" "${line%%=*}")" = "${line#*=}" ] ||
    fail "$d: the list does not read ${line%%=*} as ${line#*=}"
  tree >"$work/tree.before"
  launch "$c/$d" "C:\\$d\\nistrel.exe"
  driver find "$main" || fail "$d: no installer window"
  driver click "$main" buNext
  driver click "$main" buNext
  box >/dev/null && screen "$shots/nistrel-refused-$d-$l.png"
  refused "$d" "C:\\$d\\nistrel.ini" "[$section] $line" "$why"
  [ "$(driver text "$main" buNext)" = "$install" ] || fail "$d: the window left its choice page"
  driver click "$main" buCancel
  ended || fail "$d: the installer did not end"
  untouched "$d"
done

# Installed as users install it.
launch "$c/setup" 'C:\setup\nistrel.exe'
driver find "$main" || fail "no installer window"
driver click "$main" buNext
driver click "$main" buNext
driver answer "$setup_end" ok || fail "no end message: $(driver message "" 2>&1)"
ended || fail "the installer did not end"
inst="$c/Program Files/Tolvane"
installed "the install"
ini_text "$inst/nistrel.ini" | K="[Common_$key]" awk '/^\[/ { on = $0 == "[Tolvane]" || $0 == "[pavrel]" || $0 == ENVIRON["K"] }
  on && /^File[0-9]+=/ { sub(/^[^=]*=/, ""); print }' | sort -u >"$work/installed"
grep -qx pavrel.exe "$work/installed" && grep -qx nistrel.ini "$work/installed" || fail "installed: $(cat "$work/installed")"

# An installed list that is not Unicode (saved again as UTF-8): the
# uninstall refuses it and deletes nothing; the entry stays.
cp "$inst/nistrel.ini" "$work/installed.ini"
ini_text "$work/installed.ini" >"$inst/nistrel.ini"
tree >"$work/tree.before"
uninstall
box >/dev/null && screen "$shots/nistrel-refused-list-$l.png"
refused "the damaged list" 'C:\Program Files\Tolvane\nistrel.ini' "$not_unicode"
[ "$(driver text "$main" buNext)" = "$uninstall_button" ] || fail "the damaged list: the window left its page"
driver click "$main" buCancel
driver gone "$main" || fail "the uninstaller did not end"
unchanged "the refused uninstall" "$work/tree.before"
installed "the refused uninstall"

# A file the user made read-only: the uninstall removes what it can, names
# the file, keeps the entry, the list and the installer; once the file may
# go, the entry's command finishes the uninstall.
cp "$work/installed.ini" "$inst/nistrel.ini"
wine attrib +r 'C:\Program Files\Tolvane\pavrel.exe' >/dev/null 2>&1
case "$(stat -c %A "$inst/pavrel.exe")" in *w*) fail "attrib +r left pavrel.exe writable: $(stat -c %A "$inst/pavrel.exe")" ;; esac
uninstall
text=$(box Uninstall) || fail "no box after an uninstall that left a file"
case "$text" in "$left"*'C:\Program Files\Tolvane\pavrel.exe'*"$stop") ;; *) fail "the box after the uninstall: $text" ;; esac
painted Uninstall "$shots/nistrel-left-$l.png"
driver answer Uninstall ok
driver gone "$main" || fail "the uninstaller did not end"
installed "an uninstall that left a file"
while read -r f; do
  case "$f" in
    pavrel.exe | nistrel.ini | nistrel.exe) [ -f "$inst/$f" ] || fail "$f went, though the uninstall left a file" ;;
    *) [ ! -e "$inst/$f" ] || fail "$f stayed, though it could go" ;;
  esac
done <"$work/installed"
menu="$(unix "$(folder Programs)")/$(driver profile 'C:\setup\nistrel.ini' Tolvane "$key")"
[ ! -e "$menu" ] || fail "the Start-menu folder stayed: $(ls "$menu")"
wine attrib -r 'C:\Program Files\Tolvane\pavrel.exe' >/dev/null 2>&1
uninstall
[ "$(box Uninstall)" = "$done" ] || fail "the second uninstall did not finish: $(box Uninstall)"
driver answer Uninstall ok
driver gone "$main" || fail "the uninstaller did not end"
! key_exists "$entry" || fail "the entry stayed: $(regq "$entry")"
! entries | grep -q "^TOLVANE|" || fail "uninstaller --list still shows the entry: $(entries)"
while read -r f; do
  # The running uninstaller cannot delete itself on XP; Wine may let it.
  [ "$f" = nistrel.exe ] || [ ! -e "$inst/$f" ] || fail "$f stayed after the second uninstall"
done <"$work/installed"
[ "$(value "$suite" InstalledDir)" = 'C:\Program Files\Tolvane' ] || fail "the suite key went"
wineserver -k 2>/dev/null || true
echo "PASS: nistrel refuses what it cannot finish under Wine ($l)"
