#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test Pelorin.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
PACKAGES=(
  cmake g++ ninja-build pkg-config clang-format ccache
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webengine-dev-tools
  qt6-charts-dev qt6-multimedia-dev libqt6opengl6-dev libqt6svg6
  qtkeychain-qt6-dev libzip-dev libssl-dev zlib1g-dev
  libcpp-httplib-dev libgtest-dev libgmock-dev libbenchmark-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good libsecret-1-0
  xvfb xauth fonts-dejavu-core fonts-dejavu-extra
  openbox x11-utils # the window manager of the frame tests
  libjs-jquery libjs-jquery-datatables libjs-jquery-datatables-extensions
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
