#!/usr/bin/env bash
# Installs the Debian package the way an administrator would, in a fresh
# Debian 12 root made with debootstrap from Debian's archive: apt-get must
# pull every dependency (recommended packages left out, so Depends alone
# must do), the program must run there (--version, its own content decoded
# with --check-content, a first frame painted offscreen, the fonts the
# artwork names resolved), and purging it must leave none of its files.
#
#   tools/deb_install_check.sh [DEB]
#
# DEB defaults to build/wetterkurs_VERSION_amd64.deb (tools/make_deb.sh).
# Needs root, debootstrap and access to a Debian 12 archive: the one this
# machine's apt already uses for bookworm (and its security archive, if
# any), or WK_DEBIAN_MIRROR (and WK_DEBIAN_SECURITY_MIRROR) when set; takes
# a few minutes. Not part of
# the tests. The root is made under WK_DEBROOT_DIR (default /tmp) and
# removed at the end unless WK_KEEP_ROOT=1.
set -euo pipefail
root_dir="$(cd "$(dirname "$0")/.." && pwd)"
version=$(sed -nE 's/^project\(wetterkurs VERSION ([0-9.]+).*/\1/p' "$root_dir/CMakeLists.txt")
deb="$(realpath "${1:-$root_dir/build/wetterkurs_${version}_amd64.deb}")"
# The archives apt itself is set up with, whatever form its sources take.
apt_archive() {
  apt-get indextargets --format '$(RELEASE) $(REPO_URI)' 'Identifier: Packages' 2>/dev/null |
    awk -v suite="$1" '$1 == suite { sub("/$", "", $2); print $2; exit }'
}
mirror="${WK_DEBIAN_MIRROR:-$(apt_archive bookworm)}"
security="${WK_DEBIAN_SECURITY_MIRROR:-$(apt_archive bookworm-security)}"
[ -n "$mirror" ] || { echo "deb_install_check: apt knows no archive for bookworm here; set WK_DEBIAN_MIRROR" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "deb_install_check: run it as root (debootstrap and chroot)" >&2; exit 2; }
[ -f "$deb" ] || { echo "deb_install_check: no $deb; make it with tools/make_deb.sh" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "deb_install_check: debootstrap is missing (tools/setup.sh)" >&2; exit 2; }

work="$(mktemp -d "${WK_DEBROOT_DIR:-/tmp}/wk-debroot-XXXXXX")"
root="$work/root"
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  umount "$root/dev" 2>/dev/null || true
  if [ "${WK_KEEP_ROOT:-0}" = 1 ]; then echo "root kept in $root"; else rm -rf "$work"; fi
}
trap cleanup EXIT
step() { echo "== $*"; }
fail() { echo "deb_install_check: FAILED: $*" >&2; exit 1; }
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 \
  DEBIAN_FRONTEND=noninteractive "$@"; }

step "a fresh Debian 12 root from $mirror"
started=$(date +%s)
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
  { tail -20 "$work/debootstrap.log" >&2; fail "debootstrap"; }
cat >"$root/etc/apt/sources.list" <<SOURCES
deb $mirror bookworm main
deb $mirror bookworm-updates main
SOURCES
[ -z "$security" ] || echo "deb $security bookworm-security main" >>"$root/etc/apt/sources.list"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
in_root apt-get update -qq >"$work/apt.log" 2>&1 || { tail -20 "$work/apt.log" >&2; fail "apt-get update"; }
in_root dpkg-query -W -f='${Package}\n' | sort >"$work/before.packages"
snapshot() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./tmp -o -path ./var/cache -o -path ./var/log \
    -o -path ./var/lib/apt -o -path ./var/lib/dpkg -o -path ./root \) -prune -o -print) | sort
}
snapshot >"$work/before.files"

step "apt-get install ./$(basename "$deb") --no-install-recommends"
cp "$deb" "$root/tmp/"
in_root apt-get install -y --no-install-recommends "/tmp/$(basename "$deb")" >"$work/install.log" 2>&1 ||
  { tail -30 "$work/install.log" >&2; fail "apt-get install"; }
pulled=$(comm -13 "$work/before.packages" <(in_root dpkg-query -W -f='${Package}\n' | sort) | grep -cvx wetterkurs)
echo "$pulled packages pulled in besides wetterkurs"
for p in libqt6multimedia6 gstreamer1.0-plugins-good gstreamer1.0-plugins-bad qt6-qpa-plugins fonts-roboto-unhinted; do
  in_root dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q "install ok installed" || fail "$p was not pulled in"
done

step "the installed program"
[ "$(in_root wetterkurs --version)" = "wetterkurs $version" ] || fail "--version"
in_root sh -c 'cd / && HOME=/tmp/home QT_QPA_PLATFORM=offscreen wetterkurs --check-content' >"$work/check" 2>&1 ||
  { cat "$work/check" >&2; fail "--check-content on /usr/share/wetterkurs/course"; }
tail -1 "$work/check"
in_root sh -c 'mkdir -p /tmp/home && cd / && HOME=/tmp/home QT_QPA_PLATFORM=offscreen timeout 120 wetterkurs --frames 1' \
  >"$work/frames" 2>&1 || { cat "$work/frames" >&2; fail "--frames 1 offscreen"; }
! grep -q "no course content" "$work/frames" || fail "the installed program found no content"
for family in Roboto Arial Verdana; do
  face=$(in_root fc-match "$family")
  echo "font $family: $face"
  case "$family:$face" in
    Roboto:*Roboto* | Arial:*"Liberation Sans"* | Verdana:*"DejaVu Sans"*) ;;
    *) fail "$family resolves to $face" ;;
  esac
done
in_root dpkg -L wetterkurs >"$work/files"

step "apt-get purge wetterkurs, and its dependencies with autoremove"
in_root apt-get purge -y wetterkurs >"$work/remove.log" 2>&1 || { tail -20 "$work/remove.log" >&2; fail "apt-get purge"; }
in_root apt-get autoremove --purge -y >>"$work/remove.log" 2>&1 || { tail -20 "$work/remove.log" >&2; fail "autoremove"; }
left=()
while read -r path; do
  case "$path" in /. | /usr | /usr/bin | /usr/lib | /usr/lib/x86_64-linux-gnu | /usr/share | /usr/share/applications | \
    /usr/share/doc | /usr/share/icons | /usr/share/man | /usr/share/man/man1 | /usr/share/metainfo) continue ;; esac
  [ ! -e "$root$path" ] || left+=("$path")
done <"$work/files"
[ ${#left[@]} -eq 0 ] || fail "left behind: ${left[*]}"
still=$(comm -13 "$work/before.packages" <(in_root dpkg-query -W -f='${Package}\n' | sort) | wc -l)
[ "$still" -eq 0 ] || fail "$still packages stayed installed after autoremove"
new_files=$(comm -13 "$work/before.files" <(snapshot) | wc -l)
echo "none of the package's $(wc -l <"$work/files") paths left; $new_files other new paths, left by the dependencies' own scripts:"
comm -13 "$work/before.files" <(snapshot) | head -20 | sed 's/^/  /'
echo "deb_install_check: ok in $(($(date +%s) - started)) s"
