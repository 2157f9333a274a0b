#!/bin/sh
# What the user types is what the settings tool takes, typed on the keyboard
# under Wine, on a Japanese and on an English system (each with its fonts):
# - every numeric edit takes every digit typed, however narrow it is: a
#   number one digit past its largest is shown whole and refused with the
#   warning that names the field and its range (the edit shows the number
#   it holds again); a number in range padded with zeros far beyond the
#   edit's width is taken whole and written;
# - the search page's combo box keeps the text as typed: 300 characters,
#   Japanese, quotes, percent signs and characters of two UTF-16 units reach
#   the registry letter for letter (Wine's reg query for the text it can
#   print in the system's code page, reg export for every text).
# Screenshots of the network page with long numbers typed go to OUT.
# Usage: typing_wine.sh TOLVANE.EXE OUT-FOLDER  (needs DISPLAY)
set -e
tolvane=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
out=$(mkdir -p "$2" && cd "$2" && pwd)
src=$(cd "$(dirname "$0")/../../.." && pwd)
work=$(mktemp -d)
export SUITE_WINEPREFIX="$work/prefix"
cd "$(dirname "$tolvane")"
. "$src/tests/gui/lib.sh"
on_exit 'rm -rf "$work"'
export SUITE_SHUTDOWN_RECORD='C:\suite\shutdown-record.txt'

# An adapter, so that the MTU edit has a slot; no restore point script.
id='{5A1E7E57-0000-4000-8000-00000000B001}'
class='HKLM\SYSTEM\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002bE10318}\0007'
interface="HKLM\\SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\$id"
tcpip='HKLM\SYSTEM\CurrentControlSet\Services\Tcpip\Parameters'
inet='HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings'
mm='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Memory Management'
search='HKCU\Software\Microsoft\Internet Explorer\SearchUrl'
wine reg add "$class" /v NetCfgInstanceId /t REG_SZ /d "$id" /f >/dev/null 2>&1
wine reg add "$class" /v DriverDesc /t REG_SZ /d 'Suite Test Adapter' /f >/dev/null 2>&1
wine reg add "$interface" /v EnableDHCP /t REG_DWORD /d 1 /f >/dev/null 2>&1
wine reg add 'HKLM\Software\Tazet\Tolvane' /v RestorePointCreated /t REG_DWORD /d 1 /f >/dev/null 2>&1

# The numeric edits: name, sheet, its default box (or -), range, the field's
# name in the warning (Japanese, English), where the number is written and
# in what unit.
cat >"$work/edits" <<EOF
edMTU|tsNetwork|cbDisableMTU|68|65535|MTU|MTU|$interface|MTU|1
edTcpWindowSize|tsNetwork|cbDisableTcpWindowSize|1|1073741823|受信ウィンドウサイズ (RWIN)|TCP Window Size (RWIN)|$tcpip|TcpWindowSize|1
edDefaultTTL|tsNetwork|cbDisableDefaultTTL|1|255|TTL|Time To Live (TTL)|$tcpip|DefaultTTL|1
edMaxConnectionsPerServer11|tsIE2|-|2|16|HTTP 1.1 サーバーへのコネクション数|HTTP 1.1 Server connections|$inet|MaxConnectionsPerServer|1
edMaxConnectionsPerServer10|tsIE2|-|4|16|HTTP 1.0 サーバーへのコネクション数|HTTP 1.0 Server connections|$inet|MaxConnectionsPer1_0Server|1
edIoPageLockLimit|tsPerformance|cbIoPageLockLimit|0|256|ファイルキャッシュサイズ (MB)|File cache size (MB)|$mm|IoPageLockLimit|1024
EOF
padded() { printf '%016d' "$1"; }  # far wider than any of the edits shows

# The combo box's texts: 300 characters of quotes, percent signs and
# digits; Japanese with quotes and a percent sign; characters of two
# UTF-16 units among Japanese ones.
long=$(awk 'BEGIN { for (i = 1; i <= 30; i++) printf "\"%02d\" %3d%% ", i, i }')
[ ${#long} = 300 ] || fail "the long text has ${#long} characters"
japanese='検索ページ「%s」の"引用" 100%'
pairs='𠮷野家😀 %s 𩸽'

# exported: the search page's text as reg export writes it (UTF-16), unquoted.
exported() {
  rm -f "$WINEPREFIX/drive_c/suite/search.reg"
  wine reg export "$search" 'C:\suite\search.reg' /y >/dev/null 2>&1 || true
  iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/suite/search.reg" 2>/dev/null | tr -d '\r' |
    sed -n 's/^@="\(.*\)"$/\1/p' | sed 's/\\"/"/g; s/\\\\/\\/g'
}
# queried: the same as reg query prints it, on the system of the run (in
# its code page).
queried() {
  if [ "$l" = ja ]; then (export LANG=$SUITE_LANG LC_ALL=$SUITE_LANG; regq "$search" /ve) | iconv -f CP932 -t UTF-8
  else regq "$search" /ve; fi | LC_ALL=C sed -n 's/^ *([^)]*) *REG_SZ    //p'
}

for lang in ja_JP.UTF-8 en_US.UTF-8; do
  export SUITE_LANG=$lang
  l=${lang%%_*}
  if [ "$l" = ja ]; then main="トルヴァネ ver6.01 for WindowsXP"; else main="Kelvorin ver6.01 for WindowsXP"; fi
  start "$tolvane"
  driver find "$main" || fail "no main window ($lang)"

  # The search page's text, typed, applied and read back.
  driver tab "$main" PageControl tsIE1 || fail "no tab tsIE1"
  for text in "$long" "$japanese" "$pairs"; do
    driver keys "$main" cbSearchUrl "$text" || fail "cannot type into cbSearchUrl"
    shown=$(driver text "$main" cbSearchUrl "$text")
    [ "$shown" = "$text" ] || fail "cbSearchUrl shows '$shown' after '$text' was typed ($l)"
    driver click "$main" sbPlay
    applied
    [ "$(exported)" = "$text" ] || fail "the search page written is '$(exported)', not '$text' ($l)"
    # (reg query prints in the system's code page: the Japanese text on a
    # Japanese system, no character of two UTF-16 units on either)
    printable=$([ "$text" = "$long" ] || { [ "$l" = ja ] && [ "$text" = "$japanese" ]; } && echo yes || echo no)
    if [ "$printable" = yes ]; then
      [ "$(queried)" = "$text" ] || fail "reg query shows the search page as '$(queried)', not '$text' ($l)"
    fi
  done

  # Each numeric edit: one digit past its largest number is refused with the
  # warning; a number in range, padded with zeros, is taken whole.
  while IFS='|' read -r edit sheet box min max ja en key value unit; do
    driver tab "$main" PageControl "$sheet" || fail "no tab $sheet"
    [ "$box" = - ] || [ "$(driver checked "$main" "$box")" = 0 ] || driver click "$main" "$box"
    [ "$(driver enabled "$main" "$edit" 1)" = 1 ] || fail "$edit is not enabled ($l)"
    held=$(driver text "$main" "$edit")
    driver keys "$main" "$edit" "${max}0" || fail "cannot type into $edit"
    [ "$(driver text "$main" "$edit" "${max}0")" = "${max}0" ] ||
      fail "$edit shows '$(driver text "$main" "$edit")' after '${max}0' was typed ($l)"
    [ "$sheet" != tsNetwork ] || [ "$edit" != edTcpWindowSize ] || shot "$main" "$out/typing-rwin-$l.png"
    driver click "$main" sbPlay
    if [ "$l" = ja ]; then want="${ja}には $min から $max までの数を入力して下さい。"
    else want="Enter a number from $min to $max for $en."; fi
    said=$(driver message "")
    [ "$said" = "$want" ] || fail "$edit: the warning says '$said', not '$want' ($l)"
    driver answer "" ok
    driver gone "" || fail "the warning stays"
    [ "$(driver text "$main" "$edit" "$held")" = "$held" ] || fail "$edit does not show $held again ($l)"
    if [ "$l" = ja ]; then good=$max; else good=$((min + 1)); fi
    driver keys "$main" "$edit" "$(padded $good)" || fail "cannot type into $edit"
    [ "$(driver text "$main" "$edit" "$(padded $good)")" = "$(padded $good)" ] ||
      fail "$edit shows '$(driver text "$main" "$edit")' after '$(padded $good)' was typed ($l)"
  done <"$work/edits"
  driver tab "$main" PageControl tsNetwork
  shot "$main" "$out/typing-network-$l.png"
  driver click "$main" sbPlay
  question=$(driver message "")
  [ -n "$question" ] || fail "no question after the numbers were applied ($l)"
  driver answer "" no
  driver gone "" || fail "the question stays"
  applied
  while IFS='|' read -r edit sheet box min max ja en key value unit; do
    if [ "$l" = ja ]; then good=$max; else good=$((min + 1)); fi
    [ "$(driver text "$main" "$edit" "$good")" = "$good" ] || fail "$edit shows '$(driver text "$main" "$edit")', not $good ($l)"
    written=$(regq "$key" /v "$value" | sed -n "s/^ *$value *REG_DWORD *//p")
    [ "$written" = "$(printf '0x%x' $((good * unit)))" ] || fail "$value written as '$written', not $good ($l)"
  done <"$work/edits"
  driver click "$main" sbStop
  driver gone "$main" || fail "the window did not close ($lang)"
done
wineserver -k 2>/dev/null || true
echo "PASS: typing: every digit and letter typed is taken, in both languages"
