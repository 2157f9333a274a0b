#!/bin/sh
# The start-up benchmark (not a test). Two modes:
#
#   sh bench/run.sh [TREE] [ROUNDS]           (ROUNDS: 11 by default)
# the settings tool's start-up, the folder-icon tool's start-up and an apply
# with one box ticked to the log-off question, each beside two baselines:
# the bare one-window program (bench/bare.cpp) and, for the settings tool,
# the same-work program (bench/samework.cpp) that repeats what the tool did
# to the system, recorded here first, in a warm prefix. In one private
# prefix, rounds in alternating order after two warm-up rounds; prints
# medians, their ratios, ranges, the mean processor time, the peak working
# sets, the stretches of each road, and the calls both programs make.
#
#   sh bench/run.sh --scale [TREE] [ROUNDS]   (ROUNDS: 3 by default)
# the settings tool with N entries planted in each of its three lists
# (uninstall entries, start-up programs, HKCR extensions with a New-menu
# entry), N = 0, 300, 1000, 3000, 10000 (BENCH_SIZES gives others), in a
# prefix made anew: start-up, an apply from the Desktop page, from the
# Uninstall page and from the New page, and one move between the uninstall
# lists, each beside the one-window and same-work programs at the same N;
# then the figures that decide whether the tool keeps up with the lists, and
# the calls both programs make at N = 300 (BENCH_CALLS_AT names another N).
#
# A road that takes longer than BENCH_LIMIT seconds (120 by default) is
# stopped, shown as over the limit, and not run again at that N or a larger
# one. TREE is the build tree (build/$SUITE_WINE_ROAD by default: build/win32,
# the programs users get, where 32-bit programs run). Builds nothing: build
# the tree first. With BENCH_OTHER naming another build's tolvane.exe (say,
# of an earlier commit), the plain mode times its start-up and apply in the
# same rounds too, for a before and after.
set -e
src=$(cd "$(dirname "$0")/.." && pwd)
scale=""
if [ "$1" = --scale ]; then scale=1; shift; fi
. "$src/scripts/wine-env.sh"
tree=$(cd "${1:-$src/build/$SUITE_WINE_ROAD}" && pwd)
rounds=${2:-$([ -n "$scale" ] && echo 3 || echo 11)}
sizes=${BENCH_SIZES:-0 300 1000 3000 10000}
if [ -z "$DISPLAY" ]; then . "$src/scripts/xvfb.sh"; xvfb_start; fi
if [ -n "$scale" ]; then
  export SUITE_WINEPREFIX="$tree/bench-scale-prefix"
  rm -rf "$SUITE_WINEPREFIX"
else
  export SUITE_WINEPREFIX="$tree/bench-prefix"
fi
sh "$src/scripts/wine-prefix.sh" "$SUITE_WINEPREFIX"
export WINEPREFIX="$(cd "$SUITE_WINEPREFIX" && pwd)" WINEDEBUG=-all HOME="$SUITE_WINEPREFIX/home"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
bin="$WINEPREFIX/drive_c/suite/bin"
mkdir -p "$bin" "$WINEPREFIX/drive_c/bench/Photos"
[ -n "$BENCH_OTHER" ] && cp -f "$BENCH_OTHER" "$bin/tolvane-other.exe"
cp -f "$tree/tolvane/tolvane.exe" "$tree/tamrel/tamrel.exe" "$tree/bench/bench_bare.exe" "$tree/bench/bench_launcher.exe" \
      "$tree/bench/bench_record.exe" "$tree/bench/bench_samework.exe" "$bin/"
out=$(mktemp -d)
trap 'rm -rf "$out"; wineserver -k 2>/dev/null || true; [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true' EXIT INT TERM
wineserver -k 2>/dev/null || true
"$WINELOADER" wineboot >/dev/null 2>&1 || true
# Nothing of the first run: no restore-point script box; the log-off
# request of the question goes nowhere.
wine reg add 'HKLM\Software\Tazet\Tolvane' /v RestorePointCreated /t REG_DWORD /d 1 /f >/dev/null 2>&1
export SUITE_SHUTDOWN_RECORD='C:\suite\bin\shutdown-record.txt'
main="トルヴァネ ver6.01 for WindowsXP"
tool='C:\suite\bin\tolvane.exe'
same='C:\suite\bin\bench_samework.exe'
launch() { (cd "$bin" && "$WINELOADER" 'C:\suite\bin\bench_launcher.exe' "$@" | tr -d '\r'); }

# --- Measures -----------------------------------------------------------------
# measure NAME LAUNCHER-ARGS...: one run, its figures (ms kib cpu s1 s2)
# appended to $rec/NAME. A run over the limit marks NAME over (in $out, so
# that a larger N skips it too) and is not repeated.
rec=$out
measure() {
  name=$1; shift
  [ -f "$out/over-$name" ] || [ -f "$rec/skip-$name" ] && return 0
  line=$(launch "$@")
  case "$line" in
    over*) echo "$line" > "$out/over-$name"; echo "over" >> "$rec/$name" ;;
    start*|apply*|move*) echo "$line" | awk '{print $2, $3, $4, $5, $6}' >> "$rec/$name" ;;
    *) echo "bench: $name failed: $line" >&2; exit 1 ;;
  esac
}
# alternate COMMAND...: a measure's program and baselines, each COMMAND a
# line of words; every second round in the other order.
round_no=0
alternate() {
  if [ $((round_no % 2)) = 0 ]; then
    for c in "$@"; do eval "$c"; done
  else
    back=$#
    while [ $back -gt 0 ]; do eval "eval \"\${$back}\""; back=$((back - 1)); done
  fi
}
# The measures, each NAME into its record: the settings tool ($tool, or
# another build of it), the one-window program ($bare) and the same-work one.
tool_start() { measure "$1" start "$main" "${2:-$tool}"; }
bare_start() { measure "$1" start Bare "$bare"; }
same_start() { measure "$1" start "$main" "$same start"; }
# tool_apply NAME [PROGRAM [STEP...]]: ticks the Desktop page's box, takes the
# further steps (another page shown), then applies.
tool_apply() {
  name=$1 program=${2:-$tool}
  shift $(($# < 2 ? $# : 2))
  measure "$name" apply "$main" "$program" sbPlay tab:tsDesktop click:cbNoActiveDesktop "$@"
}
bare_apply() { measure "$1" apply Bare "$bare" Apply click:Box; }
# same_apply NAME [TREE]
same_apply() { measure "$1" apply "$main" "$same ${2:-apply}" sbPlay click:cbNoActiveDesktop; }
tool_move() { measure "$1" move "$main" "$tool" buCurrentToDelete tab:tsUninstall select:lbCurrentUninstall:0; }
bare_move() { measure "$1" move Bare "$bare" buCurrentToDelete select:lbCurrentUninstall:0; }
same_move() { measure "$1" move "$main" "$same move" buCurrentToDelete select:lbCurrentUninstall:0; }

# --- The same-work baseline's work ----------------------------------------------
# Taken from the settings tool on this prefix, after an apply of its own (so
# the keys a first apply makes are there, as in the timed rounds): its calls
# to the system on the window model (the recorder), and its main window's
# tree for each measure, as the launcher sees it after the same steps.
warm() {
  launch apply "$main" "$tool" sbPlay tab:tsDesktop click:cbNoActiveDesktop >/dev/null ||
    { echo "bench: the warming apply failed" >&2; exit 1; }
}
record() {
  line=$(cd "$bin" && "$WINELOADER" 'C:\suite\bin\bench_record.exe' "$tool" 'C:\suite\bin\samework.trace' \
    'C:\suite\bin\samework.snapshot') || { echo "bench: the recorder failed: $line" >&2; exit 1; }
  echo "$line" | tr -d '\r'
}
# tree_for MODE STEP...: the main window's tree for the same-work MODE;
# false (with a word why) when the steps took longer than the limit.
tree_for() {
  m=$1; shift
  launch tree "$main" "$tool" "$@" > "$bin/samework-$m.tree"
  grep -q '^win' "$bin/samework-$m.tree" && return 0
  grep -q '^over' "$bin/samework-$m.tree" &&
    { echo "bench: no window tree for $m: the tool's steps took longer than the limit" >&2; return 1; }
  echo "bench: no window tree for $m: $(cat "$bin/samework-$m.tree")" >&2; exit 1
}

# --- The calls of both programs ---------------------------------------------------
# One run of a program under Wine's relay trace of the registry, window,
# profile, file and shell functions: the calls its own code makes (the
# return address lies in its module), counted by function (messages by
# kind), for the start-up road and the timed click apart.
relay_functions="RegOpenKeyExW;RegOpenKeyExA;RegOpenKeyW;RegCreateKeyExW;RegCreateKeyExA;RegCreateKeyW;RegCloseKey"
relay_functions="$relay_functions;RegQueryValueExW;RegQueryValueExA;RegQueryValueW;RegGetValueW;RegQueryInfoKeyW"
relay_functions="$relay_functions;RegSetValueExW;RegSetValueExA;RegSetValueW;RegDeleteValueW;RegDeleteValueA"
relay_functions="$relay_functions;RegDeleteKeyW;RegDeleteKeyA;RegDeleteKeyExW;RegDeleteTreeW;SHDeleteKeyW"
relay_functions="$relay_functions;RegEnumKeyExW;RegEnumKeyExA;RegEnumKeyW;RegEnumValueW;RegEnumValueA;RegFlushKey"
relay_functions="$relay_functions;GetPrivateProfileStringW;WritePrivateProfileStringW;GetPrivateProfileSectionNamesW"
relay_functions="$relay_functions;CreateFileW;WriteFile;SHChangeNotify;ExtractIconW;ExtractIconExW;PrivateExtractIconsW"
relay_functions="$relay_functions;user32.*;comctl32.*"
# calls NAME LAUNCHER-ARGS...: counts into $rec/NAME.calls ("PHASE CALL COUNT").
calls() {
  name=$1; shift
  wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ /d "$relay_functions" /f >/dev/null 2>&1
  relay="$out/relay.log"
  line=$(cd "$bin" && BENCH_RELAY=+relay "$WINELOADER" 'C:\suite\bin\bench_launcher.exe' "$@" 2>"$relay" | tr -d '\r')
  case "$line" in
    apply*|move*|start*) ;;
    *) echo "bench: the traced run for $name failed: $line" >&2; exit 1 ;;
  esac
  wine reg delete 'HKCU\Software\Wine\Debug' /v RelayInclude /f >/dev/null 2>&1
  set -- $(grep -a '^bench-image' "$relay" | head -n1)
  awk -v base="$2" -v end="$3" -f "$src/bench/calls.awk" "$relay" > "$rec/$name.calls"
  rm -f "$relay"
}
# call_table TITLE PROGRAM SAME-WORK: the counts side by side, registry and
# window-changing calls one by one, the other window calls (reads, painting)
# summed.
call_table() {
  echo "$1"
  awk -v p="$rec/$2.calls" -v s="$rec/$3.calls" '
    function kind(c) {
      if (c ~ /^Reg(Open|Create|Close|Query|Get|Set|Delete|Enum|Flush)|^SHDeleteKey/) return 1
      if (c ~ /^(CreateWindowEx|DestroyWindow|ShowWindow|SetWindowPos|MoveWindow|InvalidateRect|UpdateWindow|RedrawWindow|SetWindowText|EnableWindow|MessageBox|SendMessage|PostMessage|SetWindowLong|SetProp|SetFocus)/) return 2
      if (c ~ /Profile|CreateFile|WriteFile|SHChangeNotify|ExtractIcon/) return 3
      return 4
    }
    FILENAME == p { n[$1 SUBSEP $2 SUBSEP "p"] = $3; seen[$2] = 1 }
    FILENAME == s { n[$1 SUBSEP $2 SUBSEP "s"] = $3; seen[$2] = 1 }
    END {
      printf "  %-40s %9s %9s   %9s %9s\n", "call", "start", "same-work", "click", "same-work"
      for (k = 1; k <= 4; k++) {
        for (c in seen) {
          if (kind(c) != k) continue
          if (k == 4) { for (i = 1; i <= 4; i++) other[i] += 0; other[1] += n["start" SUBSEP c SUBSEP "p"]; other[2] += n["start" SUBSEP c SUBSEP "s"]
                        other[3] += n["click" SUBSEP c SUBSEP "p"]; other[4] += n["click" SUBSEP c SUBSEP "s"]; continue }
          line[++lines] = sprintf("  %-40s %9d %9d   %9d %9d", c, n["start" SUBSEP c SUBSEP "p"], n["start" SUBSEP c SUBSEP "s"],
                                  n["click" SUBSEP c SUBSEP "p"], n["click" SUBSEP c SUBSEP "s"])
        }
        # (sorted by name within the kind)
        for (i = 2; i <= lines; i++) for (j = i; j > 1 && line[j - 1] > line[j]; j--) { t = line[j]; line[j] = line[j - 1]; line[j - 1] = t }
        for (i = 1; i <= lines; i++) print line[i]
        lines = 0
      }
      printf "  %-40s %9d %9d   %9d %9d\n", "other window calls (reads, painting)", other[1], other[2], other[3], other[4]
    }' "$rec/$2.calls" "$rec/$3.calls"
}

# --- Figures ---------------------------------------------------------------------------
median() {
  sort -n | awk '{v[NR] = $1} END {if (!NR) print "-"; else printf "%.1f\n", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
# col NAME COLUMN: the median of a column ("over" when a run was stopped, "-" without runs).
col() {
  [ -f "$rec/$1" ] || { echo "-"; return; }
  if grep -q '^over' "$rec/$1"; then echo "over"; return; fi
  awk -v c="$2" '{print $c}' "$rec/$1" | median
}
# mean NAME COLUMN: the mean of a column (for the processor time, given in ticks).
mean() {
  [ -f "$rec/$1" ] && ! grep -q '^over' "$rec/$1" || { echo "-"; return; }
  awk -v c="$2" '{s += $c} END {if (NR) printf "%.1f", s / NR; else print "-"}' "$rec/$1"
}
# ratio A B: A / B, or "-" where either is no figure or B is 0; ">" before a
# ratio whose A was over the limit.
ratio() {
  awk -v a="$1" -v b="$2" -v lim="${BENCH_LIMIT:-120}" 'BEGIN {
    if (a == "over") { if (b + 0 > 0) printf ">%.1f", lim * 1000 / b; else print "-"; exit }
    if (a == "-" || b == "-" || b == "over" || b + 0 <= 0) { print "-"; exit }
    printf "%.2f", a / b }'
}
range() {
  [ -f "$rec/$1" ] && ! grep -q '^over' "$rec/$1" || { echo "-"; return; }
  awk -v c="$2" '{print $c}' "$rec/$1" | sort -n | awk 'NR == 1 {lo = $1} {hi = $1} END {printf "%s..%s", lo, hi}'
}
shown() { [ "$1" = over ] && echo ">$((${BENCH_LIMIT:-120} * 1000))" || echo "$1"; }
# row TITLE COLUMN PROGRAM ONE-WINDOW SAME-WORK [mean]: one figure beside its
# baselines ("-" for a baseline not run).
row() {
  title=$1 c=$2 p=$3 b=$4 s=$5 how=${6:-col}
  a=$($how "$p" "$c") o=$($how "$b" "$c") w=$($how "$s" "$c")
  printf '%-34s %9s %9s %7s %9s %7s   %s / %s\n' "$title" "$(shown "$a")" "$(shown "$o")" "$(ratio "$a" "$o")" \
    "$(shown "$w")" "$(ratio "$a" "$w")" "$(range "$p" "$c")" "$(range "$s" "$c")"
}
header() {
  printf '%-34s %9s %9s %7s %9s %7s   %s\n' "measure" "program" "1-window" "ratio" "samework" "ratio" \
    "ranges: program / same-work"
}
load() { cut -d' ' -f1-3 /proc/loadavg 2>/dev/null || echo "?"; }

# --- The plain mode --------------------------------------------------------------------
plain() {
  bare='C:\suite\bin\bench_bare.exe'
  other=""
  [ -n "$BENCH_OTHER" ] && other='C:\suite\bin\tolvane-other.exe'
  one_round() {
    alternate "tool_start tolvane" "bare_start bare" "same_start same" '[ -z "$other" ] || tool_start other "$other"'
    measure tamrel start 'C:\bench\Photos' 'C:\suite\bin\tamrel.exe C:\bench\Photos'
    bare_start bare_tamrel
    alternate "tool_apply apply" "bare_apply bare_apply" "same_apply same_apply" \
      '[ -z "$other" ] || tool_apply other_apply "$other"'
    round_no=$((round_no + 1))
  }
  warm
  record
  tree_for start
  tree_for apply tab:tsDesktop
  [ "$rounds" = 0 ] && { echo "recorded in $bin"; exit 0; }
  calls tool_calls apply "$main" "$tool" sbPlay tab:tsDesktop click:cbNoActiveDesktop
  calls same_calls apply "$main" "$same apply" sbPlay click:cbNoActiveDesktop
  rec="$out/warm-up"
  mkdir -p "$rec"
  one_round; one_round   # warm-up: the prefix's files and the server's caches
  rec=$out
  i=0
  while [ $i -lt "$rounds" ]; do one_round; i=$((i + 1)); done
  wineserver -k 2>/dev/null || true

  echo "Start-up benchmark, $rounds rounds after 2 warm-up rounds ($SUITE_WINE_ROAD Wine, tree $(basename "$tree"); medians in ms, peak working set in KiB; load average at the end: $(load))"
  echo "one-window: bench/bare.cpp; same-work: bench/samework.cpp (the program's own calls, splash and window tree, no layers)"
  header
  row "settings tool start-up" 1 tolvane bare same
  row "folder-icon tool start-up" 1 tamrel bare_tamrel -
  row "apply, one box, to question" 1 apply bare_apply same_apply
  row "start-up peak working set" 2 tolvane bare same
  row "peak working set after apply" 2 apply bare_apply same_apply
  echo "processor time of the program's own process (mean of the rounds, ms; Wine counts it in 10 ms ticks, and the"
  echo "registry calls' work is the Wine server's, not counted here):"
  row "start-up, processor time" 3 tolvane bare same mean
  row "apply, processor time" 3 apply bare_apply same_apply mean
  echo "stretch by stretch (the launcher's view; the one-window program has no splash or progress form):"
  row "start: to the splash shown" 4 tolvane - same
  row "start: splash shown to idle" 5 tolvane - same
  row "apply: to the progress form" 4 apply - same_apply
  row "apply: progress form to question" 5 apply - same_apply
  if [ -n "$BENCH_OTHER" ]; then
    echo "the other build ($BENCH_OTHER):"
    row "settings tool start-up" 1 other bare same
    row "apply, one box, to question" 1 other_apply bare_apply same_apply
    row "peak working set after apply" 2 other_apply bare_apply same_apply
  fi
  call_table "calls made by the program's own code, one run of each under Wine's relay trace (start-up road; the apply's click):" \
    tool_calls same_calls
}

# --- The scale mode ----------------------------------------------------------------------
# plant FROM TO: entries FROM..TO-1 of the three lists, in one import.
plant() {
  [ "$2" -gt "$1" ] || return 0
  awk -v from="$1" -v to="$2" 'BEGIN {
    printf "Windows Registry Editor Version 5.00\r\n\r\n"
    for (i = from; i < to; i++) {
      n = sprintf("%05d", i)
      printf "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\BenchApp%s]\r\n", n
      printf "\"DisplayName\"=\"Bench application %s\"\r\n\"UninstallString\"=\"C:\\\\bench\\\\uninstall%s.exe\"\r\n\r\n", n, n
      printf "[HKEY_CLASSES_ROOT\\.bz%s]\r\n@=\"bench.doc%s\"\r\n\r\n", n, n
      printf "[HKEY_CLASSES_ROOT\\.bz%s\\ShellNew]\r\n\"NullFile\"=\"\"\r\n\r\n", n
      printf "[HKEY_CLASSES_ROOT\\bench.doc%s]\r\n@=\"Bench document %s\"\r\n\r\n", n, n
    }
    printf "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n"
    for (i = from; i < to; i++) printf "\"BenchRun%05d\"=\"C:\\\\bench\\\\run%05d.exe /background\"\r\n", i, i
  }' > "$WINEPREFIX/drive_c/bench/plant.reg"
  wine reg import 'C:\bench\plant.reg' >/dev/null 2>&1 || { echo "bench: planting $2 entries failed" >&2; exit 1; }
  rm -f "$WINEPREFIX/drive_c/bench/plant.reg"
}

scale_mode() {
  planted=0
  for n in $sizes; do
    rec="$out/n$n"
    mkdir -p "$rec"
    plant "$planted" "$n"
    planted=$n
    bare="C:\\suite\\bin\\bench_bare.exe $n"
    at=$(date +%s)
    warm
    record >/dev/null
    # (a same-work measure without its tree is not run: "-")
    tree_for start || touch "$rec/skip-start_same"
    tree_for apply tab:tsDesktop || touch "$rec/skip-apply_same"
    [ -f "$out/over-apply_uninstall" ] || tree_for apply-uninstall tab:tsDesktop tab:tsUninstall ||
      touch "$rec/skip-apply_uninstall_same"
    [ -f "$out/over-apply_new" ] || tree_for apply-new tab:tsDesktop tab:tsShellNew || touch "$rec/skip-apply_new_same"
    [ "$n" = 0 ] || [ -f "$out/over-move" ] || tree_for move tab:tsUninstall || touch "$rec/skip-move_same"
    if [ "$n" = "${BENCH_CALLS_AT:-300}" ]; then
      calls tool_calls apply "$main" "$tool" sbPlay tab:tsDesktop click:cbNoActiveDesktop
      calls same_calls apply "$main" "$same apply" sbPlay click:cbNoActiveDesktop
      calls_at=$n
    fi
    i=0
    while [ $i -lt "$rounds" ]; do
      alternate "tool_start start" "bare_start start_bare" "same_start start_same"
      alternate "tool_apply apply" "bare_apply apply_bare" "same_apply apply_same"
      alternate 'tool_apply apply_uninstall "$tool" tab:tsUninstall' "same_apply apply_uninstall_same apply-uninstall"
      alternate 'tool_apply apply_new "$tool" tab:tsShellNew' "same_apply apply_new_same apply-new"
      # (no row to move at N = 0)
      [ "$n" = 0 ] || alternate "tool_move move" "bare_move move_bare" "same_move move_same"
      round_no=$((round_no + 1)); i=$((i + 1))
    done
    echo "N=$n measured in $(( $(date +%s) - at )) s (load $(load))" >&2
  done
  wineserver -k 2>/dev/null || true

  echo "Scale benchmark: N entries in each of the three lists, $rounds rounds at each N ($SUITE_WINE_ROAD Wine, tree $(basename "$tree");"
  echo "medians in ms, peak working set in KiB; a road over ${BENCH_LIMIT:-120} s was stopped: >; load average at the end: $(load))"
  echo "one-window: bench/bare.cpp with a list of N rows; same-work: bench/samework.cpp (the tool's own calls at that N, no layers)"
  echo "-: not run (over the limit at a smaller N, or no such baseline)"
  for n in $sizes; do
    rec="$out/n$n"
    echo "N = $n"
    header
    row "start-up" 1 start start_bare start_same
    row "apply from the Desktop page" 1 apply apply_bare apply_same
    row "apply from the Uninstall page" 1 apply_uninstall apply_bare apply_uninstall_same
    row "apply from the New page" 1 apply_new apply_bare apply_new_same
    [ "$n" = 0 ] || row "one move between the lists" 1 move move_bare move_same
    row "start-up peak working set" 2 start start_bare start_same
  done
  # The figures that decide (Done when): ratios of medians.
  fig() { rec="$out/n$1"; col "$2" 1; }
  first=$(echo $sizes | awk '{for (i = 1; i <= NF; i++) if ($i > 0) {print $i; exit}}')
  last=$(echo $sizes | awk '{print $NF}')
  echo "the figures that decide:"
  printf '  %-62s %s\n' "apply from the Uninstall page / from the Desktop page, N=$first" \
    "$(ratio "$(fig "$first" apply_uninstall)" "$(fig "$first" apply)")"
  printf '  %-62s %s\n' "apply from the New page / from the Desktop page, N=$first" \
    "$(ratio "$(fig "$first" apply_new)" "$(fig "$first" apply)")"
  printf '  %-62s %s ms\n' "one move between the lists, N=$last" "$(shown "$(fig "$last" move)")"
  for m in start apply apply_uninstall apply_new move; do
    printf '  %-62s x%s (the entries x%s)\n' "growth of $m from N=$first to N=$last" \
      "$(ratio "$(fig "$last" $m)" "$(fig "$first" $m)")" "$(awk -v a="$last" -v b="$first" 'BEGIN {printf "%.1f", a / b}')"
  done
  printf '  %-62s %s\n' "start-up / same-work, N=$last" "$(ratio "$(fig "$last" start)" "$(fig "$last" start_same)")"
  printf '  %-62s %s\n' "apply from the Desktop page / same-work, N=$last" "$(ratio "$(fig "$last" apply)" "$(fig "$last" apply_same)")"
  zero=$(echo $sizes | awk '{print $1}')
  printf '  %-62s %s\n' "start-up / same-work, N=$zero" "$(ratio "$(fig "$zero" start)" "$(fig "$zero" start_same)")"
  rec="$out/n$zero"
  printf '  %-62s %s\n' "start-up peak working set / same-work, N=$zero" "$(ratio "$(col start 2)" "$(col start_same 2)")"
  if [ -n "$calls_at" ]; then
    rec="$out/n$calls_at"
    call_table "calls made by the program's own code at N=$calls_at, one run of each under Wine's relay trace (start-up road; the apply's click):" \
      tool_calls same_calls
  fi
}

if [ -n "$scale" ]; then scale_mode; else plain; fi
