# Sourced by the race test and the Linux-side trial: a prefix of their own
# with a drive D: searched and a drive E: outside it, both scratch trees made
# here, and the link D:\d2\sw to E:\d\sw that stands for a junction (Wine
# cannot make one from a program). Before sourcing, set `src`; `gui_tree`
# too when not run from inside the build tree. Gives `work` (removed, with
# the prefix's server, when the caller ends) and what lib.sh gives.
work=$(mktemp -d)
export SUITE_WINEPREFIX=$work/prefix
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
. "$src/tests/gui/lib.sh"
mkdir -p "$work/drive/d2" "$work/outside/d/sw"
ln -s ../../outside/d/sw "$work/drive/d2/sw"
rm -f "$WINEPREFIX/dosdevices/d:" "$WINEPREFIX/dosdevices/e:"
ln -s "$work/drive" "$WINEPREFIX/dosdevices/d:"
ln -s "$work/outside" "$WINEPREFIX/dosdevices/e:"
