#!/bin/sh
# The folder dialog and the colour dialog of the real dialogs port, as the
# programs open them, in both languages: the folder dialog starts in the
# folder given and answers it with OK, nothing with Cancel; the colour
# dialog answers the colour it started with.
# Usage: dialogs_gui_test.sh SOURCE_DIR DIALOGS_DEMO_EXE  (needs DISPLAY)
set -e
src=$1; exe=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SUITE_WINEPREFIX="$work/prefix"
. "$src/tests/gui/lib.sh"
on_exit 'rm -rf "$work"'
# The Japanese run's folder has a name outside the ASCII range (an English
# system here may have no UTF-8 locale for Wine to read it from the line).
mkdir -p "$WINEPREFIX/drive_c/suite-dialogs/写真" "$WINEPREFIX/drive_c/suite-dialogs/photos"
# Each folder read once now: Wine's folder dialog finds the folder to select
# by comparing the shell's item records byte for byte, last access time
# included, and the first read of a new folder would change that time
# between the dialog's two readings (Windows compares by name).
ls -R "$WINEPREFIX/drive_c/suite-dialogs" >/dev/null
win="Dialogs Test"

run() {  # LANG FOLDER FOLDER-DIALOG COLOUR-DIALOG
  SUITE_LANG=$1 start "$exe" "$2"
  driver find "$win" || fail "no test window"
  driver click "$win" buBrowse || fail "no folder button"
  driver answer "$3" ok || fail "no folder dialog \"$3\" to answer OK"
  got=$(driver text "$win" laResult "$2")
  [ "$got" = "$2" ] || fail "$1: the folder dialog answered '$got'"
  driver click "$win" buBrowse
  driver answer "$3" cancel || fail "no folder dialog \"$3\" to cancel"
  got=$(driver text "$win" laResult cancelled)
  [ "$got" = cancelled ] || fail "$1: the cancelled folder dialog answered '$got'"
  driver click "$win" buColor || fail "no colour button"
  driver answer "$4" ok || fail "no colour dialog \"$4\" to answer OK"
  got=$(driver text "$win" laResult 336699)
  [ "$got" = 336699 ] || fail "$1: the colour dialog answered '$got'"
  driver close "$win"
  ended || fail "the test window did not close"
}

run ja_JP.UTF-8 'C:\suite-dialogs\写真' "フォルダーの参照" "色"
run en_US.UTF-8 'C:\suite-dialogs\photos' "Browse for Folder" "Color"
echo "PASS: the folder and colour dialogs answer as chosen"
