#!/usr/bin/env bash
# Pictures of every screen for a person to look at: the screen tour's looks
# (Tests/Gui/PN_ScreenLooksGLTest.cpp) in English, German and Russian at 1024 x 768,
# 1920 x 1080 and 1280 x 1024, written as PNG files to build/test/screens/<language>-<size>/.
# At each size the program runs full screen, as a first start makes it, on a virtual desktop
# of that size (Xvfb, with evilwm as its window manager). The tour's groups of screens run side
# by side, TOUR_JOBS at once (a third of the cores by default).
# Arguments narrow it: screen-tour.sh [languages] [sizes], e.g. screen-tour.sh "en" "1024x768".
set -euo pipefail
source "$(dirname "$0")/common.sh"

languages=${1:-"en de ru"}
sizes=${2:-"1024x768 1920x1080 1280x1024"}
tour_jobs=${TOUR_JOBS:-$(( (jobs + 2) / 3 ))}

configure test "${test_build[@]}"
cmake --build "$root/build/test" -j "$jobs" --target gui_gl_tests democontent

# Libraries under X (SDL, D-Bus) keep memory to the end, as the test suite allows.
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
cd "$root/build/test/Tests"
groups=$(./gui_gl_tests --gtest_list_tests --gtest_filter='ScreenLooks*' |
  awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }')

runs=()
for language in $languages; do
  for size in $sizes; do
    folder="$root/build/test/screens/$language-$size"
    rm -rf "$folder" && mkdir -p "$folder"
    for group in $groups; do runs+=("$language $size $folder $group"); done
  done
done

# One group of one language and size; its output in the folder's log of that group.
run_group() {
  local language=$1 size=$2 folder=$3 group=$4
  local log="$folder/${group//\//_}.log"
  if LANG="${language}_${language^^}.UTF-8" PANNATO_SCREEN_SIZE="$size" PANNATO_SCREEN_PICTURES="$folder" \
    ./gui_gl_tests --gtest_filter="$group" >"$log" 2>&1; then
    echo "ok      $language $size $group"
  else
    echo "FAILED  $language $size $group (see $log)"
    return 1
  fi
}
export -f run_group

status=0
printf '%s\n' "${runs[@]}" | xargs -P "$tour_jobs" -L 1 bash -c 'run_group "$@"' _ || status=1
echo "pictures in $root/build/test/screens/"
exit $status
