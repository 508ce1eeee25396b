#!/usr/bin/env bash
# `cmake --install` into a temporary prefix: the desktop entry and the
# AppStream data validate, the icons have the sizes their folders name,
# the manual page renders without warnings and it and the README list
# exactly the options of --help, and every place that names the version names the same one.
source "$(dirname "$0")/../e2e/lib.bash"
build="$(dirname "$WK")"
id=de.wetterkurs.Wetterkurs
fail() { echo "$1" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli man; do
  command -v "$tool" >/dev/null || fail "$tool is missing (tools/setup.sh installs it)"
done

cmake --install "$build" --prefix "$TMP/root/usr" >"$TMP/install.log" || { cat "$TMP/install.log" >&2; exit 1; }
share="$TMP/root/usr/share"
desktop-file-validate "$share/applications/$id.desktop" >"$TMP/desktop" 2>&1 || true
[ ! -s "$TMP/desktop" ] || { cat "$TMP/desktop" >&2; fail "desktop-file-validate has remarks"; }
grep -qx "Exec=wetterkurs" "$share/applications/$id.desktop" || fail "Exec is not the bare program name"
# The tree check also finds the desktop entry and icon the metainfo names.
appstreamcli validate-tree --no-net --explain "$TMP/root" >"$TMP/appstream" 2>&1 ||
  { cat "$TMP/appstream" >&2; fail "appstreamcli validate-tree failed"; }

# Icons: a PNG's size is in its header.
python3 - "$share/icons/hicolor" "$id" <<'PY' || exit 1
import os, struct, sys
root, ident = sys.argv[1:3]
sizes = [16, 22, 24, 32, 48, 64, 128, 256, 512]
bad = []
for size in sizes:
    path = os.path.join(root, f"{size}x{size}", "apps", ident + ".png")
    if not os.path.exists(path):
        bad.append(f"missing: {path}")
        continue
    head = open(path, "rb").read(24)
    w, h = struct.unpack(">II", head[16:24])
    if head[:8] != b"\x89PNG\r\n\x1a\n" or (w, h) != (size, size):
        bad.append(f"{path} is {w}x{h}")
if not os.path.exists(os.path.join(root, "scalable", "apps", ident + ".svg")):
    bad.append("no scalable icon")
if bad:
    sys.exit("\n".join(bad))
PY

# The manual page: no warnings from man, and the options of --help.
page="$share/man/man1/wetterkurs.1.gz"
man --warnings -E UTF-8 -l "$page" 2>"$TMP/man.err" >"$TMP/man.txt"
[ ! -s "$TMP/man.err" ] || { cat "$TMP/man.err" >&2; fail "man warns about the page"; }
options() { grep -oE -- '(^|[^A-Za-z0-9-])--?[a-z][a-z-]*' | grep -oE -- '--?[a-z][a-z-]*' | sort -u; }
"$TMP/root/usr/bin/wetterkurs" --help | options >"$TMP/help.options"
sed -n '/^OPTIONS/,/^[A-Z]/p' "$TMP/man.txt" | grep -E '^       -' | options >"$TMP/man.options"
diff "$TMP/help.options" "$TMP/man.options" >"$TMP/options.diff" ||
  { cat "$TMP/options.diff" >&2; fail "--help (<) and the manual page (>) list different options"; }
[ "$(wc -l <"$TMP/help.options")" -gt 5 ] || fail "too few options read from --help"
sed -n '/^## Options/,/^## /p' "$SRC/README.md" | grep '^| `-' | cut -d'|' -f2 | options >"$TMP/readme.options"
diff "$TMP/help.options" "$TMP/readme.options" >"$TMP/options.diff" ||
  { cat "$TMP/options.diff" >&2; fail "--help (<) and the README's options (>) list different options"; }

# One version everywhere.
version=$(sed -nE 's/^project\(wetterkurs VERSION ([0-9.]+).*/\1/p' "$SRC/CMakeLists.txt")
[ "$("$TMP/root/usr/bin/wetterkurs" --version)" = "wetterkurs $version" ] || fail "--version does not say wetterkurs $version"
grep -q "<release version=\"$version\" date=\"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\"" "$share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream release is not $version"
zcat "$share/doc/wetterkurs/changelog.gz" | head -1 | grep -q "^wetterkurs ($version) " || fail "the changelog's last entry is not $version"
released=$(sed -nE "s/.*<release version=\"$version\" date=\"([0-9-]+)\".*/\1/p" "$share/metainfo/$id.metainfo.xml")
logged=$(date -u -d "$(zcat "$share/doc/wetterkurs/changelog.gz" | sed -n 's/^ -- .*>  //p' | head -1)" +%F)
[ "$released" = "$logged" ] || fail "released $released in the AppStream data, $logged in the changelog"
grep -q "wetterkurs $version" "$TMP/man.txt" || fail "the manual page is not of $version"
grep -q "wetterkurs $version" "$SRC/README.md" || fail "the README does not name $version"
echo "installed files: ok (version $version)"
