#!/usr/bin/env bash
# Builds what users build, with warnings as errors, so that neither breaks unseen: the whole
# project in RelWithDebInfo (the -O2 -g build of packagers), whose tests then run without
# sanitizers, and the program in Release as scripts/run.sh builds it.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$root/scripts/deps.sh"

# Line tables only: a fifth less compile time than full debug information, and the same
# warnings, which don't depend on it.
configure rwdi -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPANNATO_WERROR=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
configure release-check -DCMAKE_BUILD_TYPE=Release -DPANNATO_TESTS=OFF -DPANNATO_WERROR=ON

cmake --build "$root/build/rwdi" -j "$jobs"
cmake --build "$root/build/release-check" -j "$jobs" --target Pannato

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "$root/build/rwdi" --output-on-failure -j "$jobs"
