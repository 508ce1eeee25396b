#!/usr/bin/env bash
# The short films of the first page: cue by cue one film plays without sound,
# the last cue leaves for the main menu with every stream closed; a film
# button plays its film from the start with sound while the navigation waits;
# REDO opens the six films anew, not six more.
source "$(dirname "$0")/lib.bash"
run_console "$TMP/a.out" --storage "$TMP/a" <<'CMD'
state
advance 11100
state
advance 1855
state
advance 8970
state
advance 8760
state
advance 7750
state
advance 4894
state
advance 11709
state
advance 7474
state
CMD
check "$TMP/a.out" 1 'len(s["films"]) == 6 and not any(f["visible"] or f["playing"] for f in s["films"])'
check "$TMP/a.out" 1 'all(f["volume"] == 0 for f in s["films"])'
check "$TMP/a.out" 1 '[f["file"] for f in s["films"]] == ["Videos/%d.flv" % n for n in range(1002, 1008)]'
check "$TMP/a.out" 2 'not any(f["visible"] or f["playing"] for f in s["films"])'
python3 - "$TMP/a.out" <<'PY'
import json, sys
states = [json.loads(l) for l in open(sys.argv[1]) if l.startswith('{')]
for k in range(6):
    films = states[2 + k]["films"]
    shown = [i for i, f in enumerate(films) if f["visible"]]
    playing = [i for i, f in enumerate(films) if f["playing"]]
    assert shown == [k] and playing == [k], (k, shown, playing)
    assert all(f["volume"] == 0 for f in films), k
    if k > 0:
        before = films[k - 1]
        assert before["position"] == 0 and not before["visible"], (k, before)
PY
check "$TMP/a.out" 9 's["clipPage"] == "0500" and s["films"] == []'

run_console "$TMP/b.out" --storage "$TMP/b" <<'CMD'
advance 15000
click movie/animation/buttons/_1005
state
advance 3000
click movie/animation/buttons/_1006
state
press HALT
state
click movie/animation/buttons/_1002
advance 10100
state
press REDO
state
CMD
check "$TMP/b.out" 1 'not s["narration"]["playing"] and s["buttons"] == ["navHALT"]'
check "$TMP/b.out" 1 's["films"][3] == {"file": "Videos/1005.flv", "playing": True, "volume": 1, "visible": True, "position": 0}'
check "$TMP/b.out" 1 '[i for i, f in enumerate(s["films"]) if f["visible"]] == [3]'
check "$TMP/b.out" 2 's["films"][3]["position"] == 0 and not s["films"][3]["visible"] and not s["films"][3]["playing"]'
check "$TMP/b.out" 2 's["films"][4]["playing"] and s["films"][4]["position"] == 0 and s["films"][4]["volume"] == 1'
check "$TMP/b.out" 2 's["buttons"] == ["navHALT"]'
check "$TMP/b.out" 3 's["buttons"] == ["navINFO", "navMENU", "navPREV", "navREDO", "navNEXT"]'
check "$TMP/b.out" 3 'not any(f["visible"] or f["playing"] for f in s["films"]) and s["clipPage"] == "1000"'
check "$TMP/b.out" 4 's["buttons"] == ["navINFO", "navMENU", "navPREV", "navREDO", "navNEXT"]'
check "$TMP/b.out" 4 's["films"][0]["position"] == 10000 and s["films"][0]["visible"]'
check "$TMP/b.out" 5 'len(s["films"]) == 6 and s["narration"]["id"] == "1000"'
echo "lesson gallery: ok"
