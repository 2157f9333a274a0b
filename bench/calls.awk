# Counts the calls a program's own code made, from Wine's relay trace of one
# launcher run (bench/run.sh): "PHASE CALL COUNT" lines, PHASE "start" (the
# start-up road) or "click" (the timed click's road). A call is the program's
# when its return address lies in the program's module, [base, end) in hex
# (the launcher's "bench-image" line); messages sent or posted are counted by
# kind.
#   awk -v base=HEX -v end=HEX -f calls.awk RELAY-LOG
BEGIN {
  split("000b WM_SETREDRAW 000c WM_SETTEXT 000d WM_GETTEXT 0030 WM_SETFONT 0031 WM_GETFONT 0080 WM_SETICON " \
        "00f0 BM_GETCHECK 00f1 BM_SETCHECK 00f5 BM_CLICK 00f7 BM_SETIMAGE 0143 CB_ADDSTRING 014b CB_RESETCONTENT " \
        "014e CB_SETCURSEL 0180 LB_ADDSTRING 0181 LB_INSERTSTRING 0182 LB_DELETESTRING 0184 LB_RESETCONTENT " \
        "0186 LB_SETCURSEL 0188 LB_GETCURSEL 018b LB_GETCOUNT 01a8 LB_INITSTORAGE 0402 PBM_SETPOS 0404 PBM_SETSTEP " \
        "0405 PBM_STEPIT 0406 PBM_SETRANGE32 130b TCM_GETCURSEL 130c TCM_SETCURSEL 133e TCM_INSERTITEMW", m, " ")
  for (i = 1; i < 60 && m[i] != ""; i += 2) message[m[i]] = m[i + 1]
}
/^bench-phase / { phase = $2 == "start" ? "start" : ($2 == "apply" || $2 == "move") ? "click" : ""; next }
phase != "" && /^[0-9a-f]+:Call [A-Za-z0-9_]+\.[A-Za-z0-9_]+\(/ && / ret=[0-9a-f]+$/ {
  ret = $0
  sub(/.* ret=/, "", ret)
  if (ret < base || ret >= end) next
  call = $0
  sub(/^[0-9a-f]+:Call [A-Za-z0-9_]+\./, "", call)
  name = call
  sub(/\(.*/, "", name)
  if (name ~ /^(Send|Post)Message/) {
    args = call
    sub(/^[^(]*\(/, "", args)
    split(args, a, ",")
    id = substr(a[2], length(a[2]) - 3)
    name = name "(" (id in message ? message[id] : "0x" id) ")"
  }
  n[phase " " name]++
}
END { for (k in n) print k, n[k] }
