#!/usr/bin/env bash
# First start on empty storage: page 1000, the progress file written, the
# main menu after the films; a restart opens the main menu.
source "$(dirname "$0")/lib.bash"
store="$TMP/store"
run_console "$TMP/a.out" --storage "$store" <<'CMD'
state
settle
state
press NEXT
state
quit
CMD
check "$TMP/a.out" 1 's["clipPage"] == "1000" and s["menu"] == "0500" and s["currentIndex"] == 3'
check "$TMP/a.out" 1 's["statuses"] == "0999" + "0" * 185'
check "$TMP/a.out" 1 's["buttons"] == [] or s["buttons"] == ["navHALT"]'
python3 -c "import sys; d=open('$store/WorkState.dat','rb').read(); sys.exit(0 if len(d)==189 and d[1:4]==b'999' else 1)"
check "$TMP/a.out" 3 's["clipPage"] == "0500" and s["header"]["indexNumb"] == "0500" and not s["header"]["headerPict"]'
check "$TMP/a.out" 3 's["buttons"] == ["navINFO"]'

run_console "$TMP/b.out" --storage "$store" <<'CMD'
state
CMD
check "$TMP/b.out" 1 's["clipPage"] == "0500" and s["statuses"][:4] == "9999"'
echo "first start: ok"
