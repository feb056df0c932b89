#!/usr/bin/env bash
# Builds a release of the program and starts it in a window (under Xvfb when there is
# no display).
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$root/scripts/deps.sh"

configure release -DCMAKE_BUILD_TYPE=Release -DPANNATO_TESTS=OFF
cmake --build "$root/build/release" -j "$jobs"

program="$root/build/release/Pannato"
if [ ! -x "$program" ]; then
  echo "Built the libraries in build/release; there is no game program to start yet."
  exit 0
fi
echo "Running $program"
cd "$(dirname "$program")"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "$@"
fi
exec "$program" "$@"
