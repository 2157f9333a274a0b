#!/bin/sh
# The settings tool under Wine with values other programs left in shapes the
# tool would never write: a network adapter whose identifier is longer than a
# key name may be, one whose identifier is empty, an MTU, a receive window
# and a time to live outside the ranges the user may type, and a
# hidden-drives mask with every bit set. The tool starts, shows each of its
# 19 pages, shows the numbers as stored (the time to live not as the
# default) and the 26 drives hidden, and applies a change on another page
# (the log-off question answered No, no range warning); Wine's reg then
# finds every odd value as it was and the change written. A second start
# shows them again. Screenshots of the network and Explorer pages go to OUT.
# Usage: odd_values_wine.sh TOLVANE.EXE OUT-FOLDER  (needs DISPLAY)
set -e
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
out=$(mkdir -p "$2" && cd "$2" && pwd)
src=$(cd "$(dirname "$0")/../../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SUITE_WINEPREFIX="$work/prefix"
cd "$(dirname "$exe")"
. "$src/tests/gui/lib.sh"
on_exit 'rm -rf "$work"'
export SUITE_SHUTDOWN_RECORD='C:\suite\shutdown-record.txt'

put() { wine reg add "$1" /v "$2" /t "$3" /d "$4" /f >/dev/null 2>&1 || fail "cannot plant $1 $2"; }
class='HKLM\SYSTEM\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002bE10318}'
tcpip='HKLM\SYSTEM\CurrentControlSet\Services\Tcpip\Parameters'
policies='HKCU\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer'
mirror='HKLM\Software\Tazet\Tolvane\Adapters'
id='{5A1E7E57-0000-4000-8000-00000000B001}'
long=$(printf '%0300d' 0 | tr 0 L)
put 'HKLM\Software\Tazet\Tolvane' RestorePointCreated REG_DWORD 1
put "$class\\0000" NetCfgInstanceId REG_SZ "$long"
put "$class\\0000" DriverDesc REG_SZ 'Overlong Adapter'
put "$class\\0001" NetCfgInstanceId REG_SZ "$id"
put "$class\\0001" DriverDesc REG_SZ 'Odd Test Adapter'
put "$class\\0002" NetCfgInstanceId REG_SZ ''
put "$class\\0002" DriverDesc REG_SZ 'Empty Id'
put "$tcpip\\Interfaces\\$id" MTU REG_DWORD 70000
put "$tcpip" TcpWindowSize REG_DWORD 0
put "$tcpip" DefaultTTL REG_DWORD 300
put "$policies" NoDrives REG_DWORD 0xffffffff
odd_values() {
  regq "$tcpip\\Interfaces\\$id" /v MTU | grep -q 'MTU *REG_DWORD *0x11170' || fail "MTU: $(regq "$tcpip\\Interfaces\\$id")"
  regq "$tcpip" /v TcpWindowSize | grep -q 'TcpWindowSize *REG_DWORD *0x0$' || fail "TcpWindowSize: $(regq "$tcpip")"
  regq "$tcpip" /v DefaultTTL | grep -qi 'DefaultTTL *REG_DWORD *0x12c$' || fail "DefaultTTL: $(regq "$tcpip")"
  regq "$policies" /v NoDrives | grep -qi 'NoDrives *REG_DWORD *0xffffffff' || fail "NoDrives: $(regq "$policies")"
}
odd_values

main="トルヴァネ ver6.01 for WindowsXP"
start "$exe"
driver find "$main" || fail "no main window with the odd values planted"
regq "$mirror\\$id" | grep -q 'DriverDesc *REG_SZ *Odd Test Adapter' || fail "the adapter is not mirrored"
regq "$mirror" /s | grep -q "$long" && fail "an identifier longer than a key name was mirrored"
regq "$mirror" /v DriverDesc | grep -q DriverDesc && fail "the empty identifier wrote on the mirror key itself"

# Every page shows.
pages=0
for sheet in $(grep -v '^#' "$src/tests/gui/pages.list" | cut -d' ' -f1); do
  driver tab "$main" PageControl "$sheet" || fail "the page $sheet does not show"
  pages=$((pages + 1))
done
[ $pages = 19 ] || fail "$pages pages, not 19"

# The numbers as stored, every drive hidden.
driver tab "$main" PageControl tsNetwork
driver items "$main" cbAdapterID | grep -qx 'Odd Test Adapter' || fail "the adapter is not listed"
[ "$(driver text "$main" edMTU)" = 70000 ] || fail "the MTU is not shown as stored"
[ "$(driver checked "$main" cbDisableMTU)" = 0 ] || fail "the stored MTU reads as the default"
[ "$(driver text "$main" edTcpWindowSize)" = 0 ] || fail "the receive window is not shown as stored"
[ "$(driver checked "$main" cbDisableTcpWindowSize)" = 0 ] || fail "the stored receive window reads as the default"
[ "$(driver text "$main" edDefaultTTL)" = 300 ] || fail "the time to live is not shown as stored"
[ "$(driver checked "$main" cbDisableDefaultTTL)" = 0 ] || fail "the stored time to live reads as the default"
shot "$main" "$out/network-odd-ja.png"
driver tab "$main" PageControl tsExplorer
for letter in A B C D E F G H I J K L M N O P Q R S T U V W X Y Z; do
  [ "$(driver checked "$main" "cb$letter")" = 1 ] || fail "drive $letter is not shown hidden"
done
shot "$main" "$out/explorer-odd-ja.png"

# A change on another page applies without a word about the odd values.
driver tab "$main" PageControl tsDesktop
driver click "$main" cbNoActiveDesktop
driver click "$main" sbPlay
question=$(driver message "")
echo "$question" | grep -q 'Logoffしますか' || fail "not the log-off question: $question"
driver answer "" no
driver gone "" || fail "the question stays"
applied
regq "$policies" /v NoActiveDesktop | grep -q 'NoActiveDesktop *REG_DWORD *0x1' || fail "the change was not written"
odd_values
driver click "$main" sbStop
ended || fail "the window did not close"

# Again, in English: the same start, the same values shown.
main="Kelvorin ver6.01 for WindowsXP"
SUITE_LANG=en_US.UTF-8 start "$exe"
driver find "$main" || fail "no second start"
driver tab "$main" PageControl tsNetwork
[ "$(driver text "$main" edTcpWindowSize)" = 0 ] || fail "the receive window is not read back as stored"
[ "$(driver text "$main" edDefaultTTL)" = 300 ] || fail "the time to live is not read back as stored"
shot "$main" "$out/network-odd-en.png"
driver click "$main" sbStop
ended || fail "the English window did not close"
odd_values
wineserver -k 2>/dev/null || true
echo "PASS: odd values under Wine"
