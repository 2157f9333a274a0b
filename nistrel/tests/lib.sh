# Sourced first by the installer's Wine tests, with the test's arguments
# DISTRIBUTION_DIR SHOTS LOCALE: one system a test (Japanese or English, in
# a prefix of its own, for Wine points the dialog face at the locale that
# started last), tests/gui/lib.sh for the driver, and what the tests read
# back from the system with clients nobody here wrote. The test then sets
# `cp` (the system's code page) and `main` (the installer's caption).
dist=$(cd "$1" && pwd)
shots=$2
locale=$3
src=$(cd "$(dirname "$0")/../.." && pwd)
gui_tree=$(dirname "$dist")
mkdir -p "$shots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Every Wine process of the test, the driver's too, runs on this one system.
export SUITE_WINEPREFIX="$work/prefix" SUITE_LANG=$locale LANG=$locale LC_ALL=$locale
. "$src/tests/gui/lib.sh"
on_exit 'rm -rf "$work"'
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
c="$WINEPREFIX/drive_c"

# launch FOLDER EXE ARG...: a program of the prefix in its folder, in the background.
launch() {
  dir=$1; shift
  (cd "$dir" && wine "$@" >/dev/null 2>&1) &
  pid=$!
}
# Wine's own list of uninstall entries.
entries() { (cd "$c" && wine uninstaller --list 2>/dev/null | iconv -f "$cp" -t UTF-8 | tr -d '\r'); }
entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\TOLVANE'
suite='HKLM\Software\Tazet\Tolvane'
value() { regq "$1" /v "$2" | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"; }
key_exists() { wine reg query "$1" >/dev/null 2>&1; }
unix() { printf '%s' "$1" | sed 's|^C:\\|'"$c"'/|; s|\\|/|g'; }
folder() {  # a shell folder of the account, as the programs read it
  regq 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' /v "$1" |
    sed -n "s/^ *$1 *REG_SZ *//p"
}
# painted CAPTION FILE: a screenshot once the window shows painted: two shots
# in a row alike, and not mostly black.
painted() {
  previous="" i=0
  while [ $i -lt 50 ]; do
    shot "$1" "$2"
    now=$(convert "$2" -format '%#' info:)
    light=$(convert "$2" -colorspace Gray -format '%[fx:mean > 0.3 ? 1 : 0]' info:)
    [ "$now" = "$previous" ] && [ "$light" = 1 ] && return 0
    previous=$now i=$((i + 1))
    sleep 0.2
  done
  fail "'$1' never showed painted ($2)"
}
# screen FILE: a picture of the whole screen once it stands still (two in
# a row alike): a box over a window of the same caption, both as shown.
screen() {
  previous="" i=0
  while [ $i -lt 50 ]; do
    import -window root "$1"
    now=$(convert "$1" -format '%#' info:)
    [ "$now" = "$previous" ] && return 0
    previous=$now i=$((i + 1))
    sleep 0.2
  done
  fail "the screen never stood still ($1)"
}
# box [CAPTION]: the text of the message box of that caption (the
# installer's own, the application title, when none is given), once it shows.
box() {
  i=0
  while [ $i -lt 50 ]; do
    text=$(driver message "${1:-$main}" 2>/dev/null || true)
    [ -n "$text" ] && { printf '%s\n' "$text"; return 0; }
    i=$((i + 1))
    sleep 0.2
  done
  return 1
}
# tree: every folder and file under C:\ but the Windows folder and the
# tests' own programs (C:\suite), with its kind, mode and size, for
# comparing before and after.
tree() { (cd "$c" && find . \( -path ./windows -o -path ./suite \) -prune -o -printf '%y %m %s %p\n' | LC_ALL=C sort); }
# unchanged WHAT FILE: the tree is as FILE holds it.
unchanged() {
  tree >"$work/tree.after"
  cmp -s "$2" "$work/tree.after" || fail "$1 changed files: $(diff "$2" "$work/tree.after" | head -n 20)"
}
# ini_text FILE, unicode_ini: a list's text and back, as the build writes it
# (UTF-16LE after its byte-order mark).
ini_text() { iconv -f UTF-16 -t UTF-8 "$1" | tr -d '\r'; }
unicode_ini() { printf '\377\376'; sed 's/$/\r/' | iconv -f UTF-8 -t UTF-16LE; }
