#!/usr/bin/env bash
# The Debian package: made by tools/make_deb.sh, lintian finds no error,
# its dependencies hold what no library link shows, and unpacked anywhere
# (dpkg-deb -x) its program runs on its own content, far from the checkout,
# also when the unpacked tree is moved as a whole.
source "$(dirname "$0")/../e2e/lib.bash"
build="$(dirname "$WK")"
fail() { echo "$1" >&2; [ -z "${2:-}" ] || cat "$2" >&2; exit 1; }
for tool in dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || fail "$tool is missing (tools/setup.sh installs it)"
done

version=$(sed -nE 's/^project\(wetterkurs VERSION ([0-9.]+).*/\1/p' "$SRC/CMakeLists.txt")
"$SRC/tools/make_deb.sh" "$build" "$TMP" >"$TMP/make.log" 2>&1 || fail "make_deb.sh failed" "$TMP/make.log"
deb="$TMP/wetterkurs_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $deb" "$TMP/make.log"

lintian --tag-display-limit 0 "$deb" >"$TMP/lintian" 2>&1 || true
# Warnings and notes are shown, not failed on.
{ grep -v "^running with root privileges" "$TMP/lintian" || true; } | sed 's/^/lintian: /'
! grep -q "^E: " "$TMP/lintian" || fail "lintian reports errors"

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6multimedia6 libqt6widgets6 gstreamer1.0-plugins-good gstreamer1.0-plugins-bad qt6-qpa-plugins \
  fonts-roboto-unhinted fonts-liberation fonts-dejavu-core; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done
dpkg-deb -e "$deb" "$TMP/control"
[ "$(ls "$TMP/control")" = "$(printf 'control\nmd5sums')" ] || fail "the package has maintainer scripts: $(ls "$TMP/control")"

dpkg-deb -x "$deb" "$TMP/root"
program="$TMP/root/usr/bin/wetterkurs"
# From a folder outside the checkout, with a home of its own.
mkdir -p "$TMP/away" "$TMP/home"
run() { (cd "$TMP/away" && HOME="$TMP/home" QT_QPA_PLATFORM=offscreen timeout 120 "$@"); }
[ "$(run "$program" --version)" = "wetterkurs $version" ] || fail "--version of the unpacked program"
run "$program" --frames 1 --storage "$TMP/store" >"$TMP/frames" 2>&1 || fail "--frames 1 failed" "$TMP/frames"
! grep -q "no course content" "$TMP/frames" || fail "the unpacked program did not find its content" "$TMP/frames"
# The check decodes with the media module, found through the run path.
run "$program" --check-content >"$TMP/check" 2>&1 || fail "--check-content on the installed content" "$TMP/check"
grep -Eq '^[0-9]+ files checked, no problems$' "$TMP/check" || fail "no clean summary" "$TMP/check"

mkdir -p "$TMP/elsewhere"
mv "$TMP/root/usr" "$TMP/elsewhere/tree"
moved="$TMP/elsewhere/tree/bin/wetterkurs"
run "$moved" --check-content >"$TMP/moved" 2>&1 || fail "--check-content of the moved tree" "$TMP/moved"
grep -Eq '^[0-9]+ files checked, no problems$' "$TMP/moved" || fail "no clean summary for the moved tree" "$TMP/moved"
# Without its content the moved tree says so and does not reach for the checkout.
rm -r "$TMP/elsewhere/tree/share/wetterkurs/course"
run "$moved" --frames 1 --storage "$TMP/store2" >"$TMP/bare" 2>&1 || fail "--frames 1 without content" "$TMP/bare"
grep -qF "no course content (Audios/, Videos/) in $TMP/elsewhere/tree/share/wetterkurs/course;" "$TMP/bare" ||
  fail "no line saying the content is missing" "$TMP/bare"
echo "deb package: ok ($(du -k "$deb" | cut -f1) KiB)"
