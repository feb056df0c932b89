#!/usr/bin/env bash
# Pictures of every screen for a person to look at: the screen tour's looks
# (Tests/Gui/PN_ScreenLooksGLTest.cpp) in English, German and Russian at 1024 x 768,
# 1920 x 1080 and 1280 x 1024, written as PNG files to build/test/screens/<language>-<size>/.
# Arguments narrow it: screen-tour.sh [languages] [sizes], e.g. screen-tour.sh "en" "1024x768".
set -euo pipefail
source "$(dirname "$0")/common.sh"

languages=${1:-"en de ru"}
sizes=${2:-"1024x768 1920x1080 1280x1024"}

configure test -DCMAKE_BUILD_TYPE=Debug -DPANNATO_SANITIZE=address,undefined -DPANNATO_WERROR=ON
cmake --build "$root/build/test" -j "$jobs" --target gui_gl_tests democontent

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cd "$root/build/test/Tests"
status=0
for language in $languages; do
  for size in $sizes; do
    folder="$root/build/test/screens/$language-$size"
    rm -rf "$folder" && mkdir -p "$folder"
    echo "== $language at $size: $folder"
    LANG="${language}_${language^^}.UTF-8" PANNATO_SCREEN_SIZE="$size" PANNATO_SCREEN_PICTURES="$folder" \
      ./gui_gl_tests --gtest_filter='ScreenLooks.*' || status=1
  done
done
exit $status
