#!/usr/bin/env bash
# The main menu, the info panel, the index panel and the page slide through
# the headless console, as a learner would use them.
source "$(dirname "$0")/lib.bash"
store="$TMP/store"

# From the films page a swipe slides to the main menu; the new page answers
# during the slide. A press never slides.
run_console "$TMP/slide.out" --storage "$store" <<'CMD'
advance 500
state
press navHALT
swipe 600 400 -300
state
find tweenContainer
click movie/chapterMenu/_3
find movie/chapterMenu
find tweenContainer
advance 760
find tweenContainer
find movie/chapterMenu
jump 2110
settle
press navNEXT
state
find tweenContainer
quit
CMD
check "$TMP/slide.out" 1 's["clipPage"] == "1000" and "navHALT" in s["buttons"]'
check "$TMP/slide.out" 2 's["clipPage"] == "0500" and s["buttonClicked"] == "navNEXT"'
check "$TMP/slide.out" 3 's["visible"]'
check "$TMP/slide.out" 4 's["label"] == "_3"'
check "$TMP/slide.out" 5 's["visible"]'
check "$TMP/slide.out" 6 'not s["visible"]'
check "$TMP/slide.out" 7 's["frame"] == 33'
check "$TMP/slide.out" 8 's["clipPage"] == "2115"'
check "$TMP/slide.out" 9 'not s["visible"]'

# Every sub-menu opens on its frame, every theme button reaches its page,
# and the main menu reopens the sub-menu last opened.
script="$TMP/menus.cmd"
expect="$TMP/menus.expect"
: >"$script"
: >"$expect"
while read -r chapter frame themes; do
  echo "jump 0500" >>"$script"
  echo "advance 400" >>"$script"
  echo "click movie/chapterMenu/$chapter" >>"$script"
  echo "advance 400" >>"$script"
  echo "find movie/chapterMenu" >>"$script"
  echo "find $frame" >>"$expect"
  for theme in $themes; do
    echo "click movie/chapterMenu/_$theme" >>"$script"
    echo "state" >>"$script"
    echo "state ${theme}00 $chapter" >>"$expect"
    echo "jump 0500" >>"$script"
    echo "advance 400" >>"$script"
    echo "find movie/chapterMenu" >>"$script"
    echo "find $frame" >>"$expect"
  done
done <<'TABLE'
_2 21 20 21 22 24
_3 33 30 31 32 34
_4 49 40 41 42 43 44 46
_5 61 50 51 52 54
_6 75 60 61 62 63 65
_7 85 70 71 72 73
_8 97 23 33 45 53 64
TABLE
cat >>"$script" <<'CMD'
click movie/chapterMenu/_1
advance 400
state
jump 0500
advance 1000
find movie/chapterMenu
quit
CMD
run_console "$TMP/menus.out" --storage "$store" <"$script"
n=0
while read -r kind a b; do
  n=$((n + 1))
  if [ "$kind" = find ]; then
    check "$TMP/menus.out" "$n" "s['frame'] == $a"
  else
    check "$TMP/menus.out" "$n" "s['clipPage'] == '$a' and s['lastMenu'] == '$b'"
  fi
done <"$expect"
check "$TMP/menus.out" $((n + 1)) 's["clipPage"] == "1000" and s["lastMenu"] == ""'
check "$TMP/menus.out" $((n + 2)) 's["frame"] == 1'

# The info panel: the system line, and the switch that stretches the screen.
run_console "$TMP/info.out" --storage "$store" <<'CMD'
resize 1024 600
jump 0500
doubletap movie/info
find movie/info
find movie/info/sysInfo
find movie/info/scrInfo
click movie/info/scrInfo
find movie/info
state
doubletap movie/info
find movie/info/scrInfo
quit
CMD
check "$TMP/info.out" 1 's["frame"] == 2'
check "$TMP/info.out" 2 's["text"] == "1024 x 600 / 160 dpi / 48.5 MB"'
check "$TMP/info.out" 3 's["frame"] == 2'
check "$TMP/info.out" 4 's["frame"] == 1'
check "$TMP/info.out" 5 'not s["stage"]["keepProportions"] and s["stage"]["scaleX"] == 1 and s["stage"]["scaleY"] == 0.78125 and s["stage"]["x"] == 0'
check "$TMP/info.out" 6 's["frame"] == 1'

# The index panel, opened by the hidden command: a group, a theme, a page.
run_console "$TMP/panel.out" --storage "$store" <<'CMD'
jump 3100
settle
press navMENU ctrl shift
advance 500
state
click indexMenu/tree/4
click indexMenu/tree/41
state
click indexMenu/tree/4100
state
advance 500
find indexMenu
quit
CMD
check "$TMP/panel.out" 1 's["indexPanel"]["visible"] and s["indexPanel"]["x"] == 0 and s["clipPage"] == "3100"'
check "$TMP/panel.out" 1 's["indexPanel"]["rows"] == ["0500","1","2","3","30","31","3100","3110","32","34","4","5","6","7","8"]'
check "$TMP/panel.out" 2 's["indexPanel"]["rows"][4:8] == ["4","40","41","4100"] and "3100" not in s["indexPanel"]["rows"]'
check "$TMP/panel.out" 3 's["clipPage"] == "4100" and s["indexPanel"]["rows"] == []'
check "$TMP/panel.out" 4 's["exists"] and s["x"] == -400'
echo "menus: ok"
