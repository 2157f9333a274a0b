#!/bin/sh
# A trial, not a test: the cleanup wizard's deletion under Wine while the
# Linux side swaps the listed folder D:\d for D:\d2, whose "sw" is a link
# to the tree outside the drive (pavrel_race.exe elsewhere, which says what
# it checks). WAY is "exchange" (one atomic renameat2 exchange a swap) or
# "renames" (the listed folder away, the other in, and back, as MoveFileEx
# would). Wine cannot hold this: a Windows share mode does not stop a Linux
# rename, and the Wine server deletes a file by its path when its last
# handle goes (after checking, with a separate call, that the path still
# leads to it), so a swap between that check and the deletion takes the
# file outside. The trial prints what each run removed and changed.
# Usage: sh pavrel/tests/race_linux_trial.sh [exchange|renames] [RUNS] [FILES]
#        (after sh scripts/build.sh win32, or win64 with SUITE_WINE_ROAD=win64)
set -e
way=${1:-exchange}; runs=${2:-10}; files=${3:-300}
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/scripts/wine-env.sh"
gui_tree=${SUITE_BUILD:-$src/build}/$SUITE_WINE_ROAD
exe=$gui_tree/pavrel/tests/pavrel_race.exe
. "$src/pavrel/tests/race_drives.sh"
python3 - "$src/scripts/wine-run.sh" "$exe" "$work/drive" "$way" "$runs" "$files" <<'PY'
import ctypes, os, subprocess, sys, threading
run, exe, drive, way, runs, files = sys.argv[1:]
libc = ctypes.CDLL(None, use_errno=True)
listed, other, away = (os.path.join(drive, n).encode() for n in ("d", "d2", "d.real"))
stop, swaps = threading.Event(), [0]
def exchange():
    return libc.renameat2(-100, listed, -100, other, 2) == 0  # AT_FDCWD, RENAME_EXCHANGE
def loop():
    while not stop.is_set():
        if way == "exchange":
            swaps[0] += exchange()
        else:
            os.rename(listed, away); os.rename(other, listed); swaps[0] += 1
            os.rename(listed, other); os.rename(away, listed)
p = subprocess.Popen(["sh", run, exe, "elsewhere", runs, files], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
t = None
for line in p.stdout:
    line = line.strip()
    if line == "swap":
        stop.clear(); swaps[0] = 0
        t = threading.Thread(target=loop); t.start()
    elif line == "stop":
        stop.set(); t.join()
        if os.path.islink(os.path.join(drive, "d", "sw")): exchange()
        p.stdin.write("\n"); p.stdin.flush()
    elif "changed or went" not in line:
        print(line + ("; Linux swaps %d" % swaps[0] if line.startswith("run") else ""), flush=True)
sys.exit(p.wait())
PY
