#!/usr/bin/env bash
# A learner's way through a chapter: from the main menu into chapter 3, each
# page's narration to its end, NEXT page after page up to the exercises,
# MENU back to the main menu; a restart restores every status.
source "$(dirname "$0")/lib.bash"
store="$TMP/store"
run_console "$TMP/a.out" --storage "$store" <<'CMD'
key 32
jump 0500
jump 3100
state
settle
state
press NEXT
settle
press NEXT
settle
press NEXT
settle
press NEXT
settle
state
press NEXT
state
settle
state
press MENU
state
CMD
check "$TMP/a.out" 1 's["clipPage"] == "3100" and s["entryPoint"] == "3" and s["buttons"] == []'
check "$TMP/a.out" 1 's["header"]["indexChapter"] == "3." and s["header"]["indexNumb"] == "3100"'
check "$TMP/a.out" 2 's["buttons"] == ["navINFO", "navMENU", "navPREV", "navREDO", "navNEXT"]'
check "$TMP/a.out" 2 's["narration"]["id"] == "3100" and s["narration"]["cue"] == 7'
check "$TMP/a.out" 3 's["clipPage"] == "3215"'
check "$TMP/a.out" 4 's["clipPage"] == "3400" and s["buttons"] in ([], ["navHALT"])'
check "$TMP/a.out" 5 '"navNEXT" not in s["buttons"] and "navMENU" in s["buttons"]'
check "$TMP/a.out" 6 's["clipPage"] == "0500" and s["buttons"] == ["navINFO"]'
python3 - "$TMP/a.out" <<'PY'
import json, sys
s = [json.loads(l) for l in open(sys.argv[1]) if l.startswith('{')][-1]
from_state = s["statuses"]
saved = open(sys.argv[1].replace("a.out", "store/WorkState.dat")).read()
assert saved == from_state == s["scorm_sdat"], "file, state and memory differ"
PY
run_console "$TMP/b.out" --storage "$store" <<'CMD'
state
CMD
python3 - "$TMP/a.out" "$TMP/b.out" <<'PY'
import json, sys
a = [json.loads(l) for l in open(sys.argv[1]) if l.startswith('{')][-1]
b = [json.loads(l) for l in open(sys.argv[2]) if l.startswith('{')][0]
assert b["clipPage"] == "0500", b["clipPage"]
assert b["statuses"] == a["statuses"], "statuses not restored"
PY
echo "page flow: ok"
