#!/usr/bin/env bash
# Installs the Debian packages wetterkurs needs to build, test and run, when
# any is missing. Safe to run again: it installs nothing that is already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-multimedia-dev libqt6multimedia6 qt6-base-dev-tools
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  gstreamer1.0-libav gstreamer1.0-alsa libgstreamer1.0-dev
  fonts-roboto fonts-liberation fonts-dejavu-core
  xvfb xauth xdotool
  at-spi2-core dbus-daemon libglib2.0-bin
  imagemagick ffmpeg
  clang libclang-rt-14-dev
  dpkg-dev file lintian desktop-file-utils appstream man-db debootstrap
  emscripten nodejs chromium fonttools libxml2-utils unzip googletest
  firefox-esr webkit2gtk-driver pulseaudio pulseaudio-utils
  espeak-ng sox python3-brotli brotli
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# The web tests' npm modules; some builds of node bring their own npm.
command -v npm >/dev/null || missing+=(npm)

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "wetterkurs needs these Debian packages, which are missing:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! apt-get install -y -qq "${missing[@]}" >/tmp/wetterkurs-apt.log 2>&1; then
  apt-get update -qq >>/tmp/wetterkurs-apt.log 2>&1
  apt-get install -y -qq "${missing[@]}" >>/tmp/wetterkurs-apt.log 2>&1 || {
    echo "apt-get failed; see /tmp/wetterkurs-apt.log" >&2
    tail -20 /tmp/wetterkurs-apt.log >&2
    exit 1
  }
fi
