#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the content builder need.
# Quiet and idempotent: only missing packages are installed.
set -euo pipefail
source "$(dirname "$0")/common.sh"

packages=(
  build-essential cmake ninja-build ccache pkg-config clang "$clang_format" llvm libclang-rt-14-dev lld
  libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libmojoshader-dev liblua5.1-0-dev libtinyxml-dev
  libjpeg62-turbo-dev zlib1g-dev libdeflate-dev libvorbis-dev libogg-dev
  libfreetype-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool evilwm openbox x11-apps x11-xkb-utils libx11-dev libxdamage-dev sox
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
